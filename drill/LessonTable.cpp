/*
 * Maps each lesson number to its file-name suffix and window caption, and maps a suffix back to
 * its number by trying every lesson.
 */
#include "LessonTable.h"

namespace LessonTable {

std::string suffix(int lessonNumber)
{
    return lessonNumber == 1 ? std::string() : std::to_string(lessonNumber);
}

std::string caption(int lessonNumber)
{
    return "Wordlist " + std::to_string(lessonNumber);
}

int numberOfSuffix(const std::string &text)
{
    // Linear search over all lessons: an empty text matches lesson 1, and "7" gives 7.
    for (int n = 1; n <= lessonCount; ++n) {
        if (suffix(n) == text)
            return n;
    }
    return 0;
}

} // namespace LessonTable
