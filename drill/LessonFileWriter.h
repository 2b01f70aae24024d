#pragma once

#include "LessonFile.h"

#include <array>
#include <string>

// Writes lesson files that LessonFile::read gives back field for field.
namespace LessonFileWriter {

// Whether a field comes back from the file exactly as it went in. A quoted
// field ends at its next double quote, so a field that must be quoted cannot
// hold one, and a field that begins with one would be read as quoted. The
// reader fails on a field longer than LessonFile::longestField.
enum class Fit {
    Stored,
    TooLong,            // longer than the reader takes
    LeadingQuote,       // begins with a double quote
    QuoteNeedingQuotes, // holds a double quote and must be quoted for its text
    NotUtf8,
};
Fit fit(const std::string &field);

// The field as it stands on its line: in double quotes when it holds a comma,
// a carriage return or a line feed, or starts or ends with a blank or a tab;
// as it is otherwise. The field must be one fit() calls Stored.
std::string formatField(const std::string &field);

// The whole file: one field a line, each ended by LF, UTF-8 with a mark of
// its own only when the first field begins with one.
std::string format(const std::array<std::string, LessonFile::fieldCount> &fields);

} // namespace LessonFileWriter
