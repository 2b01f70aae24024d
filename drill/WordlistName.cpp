/*
 * Parses a typed wordlist name into a lesson number, and builds that lesson's two file names from
 * the lesson table's suffix.
 */
#include "WordlistName.h"

#include "LessonTable.h"

namespace WordlistName {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

int lessonNumber(const std::string &name)
{
    std::size_t begin = 0;
    std::size_t end = name.size();
    while (begin < end && isBlank(name[begin]))
        ++begin;
    while (end > begin && isBlank(name[end - 1]))
        --end;

    static const std::string word = "wordlist";
    if (end - begin < word.size())
        return 0;
    for (std::size_t k = 0; k < word.size(); ++k) {
        if (lower(name[begin + k]) != word[k])
            return 0;
    }
    std::size_t pos = begin + word.size();
    // Exactly one blank may separate the word from the number; a tab there is left in place as a
    // non-digit and fails.
    if (pos < end && name[pos] == ' ')
        ++pos;

    // One or two digits, the first not a zero: the number as the caption writes it.
    const std::size_t digits = end - pos;
    // Testing digits first keeps name[pos] from being read when no digits remain; "Wordlist 07"
    // and "Wordlist 123" both give 0.
    if (digits < 1 || digits > 2 || name[pos] == '0')
        return 0;
    int number = 0;
    for (; pos < end; ++pos) {
        if (name[pos] < '0' || name[pos] > '9')
            return 0;
        number = number * 10 + (name[pos] - '0');
    }
    // Two digits can reach 99, so a number above the table's count also gives 0.
    return number <= LessonTable::lessonCount ? number : 0;
}

std::string wordFile(int lessonNumber)
{
    return "wordlist" + LessonTable::suffix(lessonNumber) + ".txt";
}

std::string definitionFile(int lessonNumber)
{
    return "definitions" + LessonTable::suffix(lessonNumber) + ".txt";
}

} // namespace WordlistName
