#pragma once

#include <string>

// The thirty lessons: list index n - 1, suffix "" for lesson 1 and the
// number for the others, caption "Wordlist n".
namespace LessonTable {

constexpr int lessonCount = 30;

std::string suffix(int lessonNumber);
std::string caption(int lessonNumber);
// 1 to 30 for a suffix of the table, 0 for any other text.
int numberOfSuffix(const std::string &suffix);

} // namespace LessonTable
