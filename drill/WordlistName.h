#pragma once

#include <string>

// The names a user types for a wordlist: a lesson caption, with or without
// its blank ("Wordlist 7", "Wordlist7"), in any letter case, outer blanks
// aside. A name only ever picks one of the lessons' own file pairs.
namespace WordlistName {

// 1 to 30 for a name of a lesson, 0 for any other text (a leading zero included).
int lessonNumber(const std::string &name);

// The lesson's files in the working folder: "wordlist7.txt", "definitions7.txt";
// lesson 1's have no number.
std::string wordFile(int lessonNumber);
std::string definitionFile(int lessonNumber);

} // namespace WordlistName
