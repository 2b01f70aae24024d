#include "LessonFileWriter.h"

#include "TextEncoding.h"

namespace LessonFileWriter {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Quotes for what the field holds: a comma, a line break, outer blanks.
bool textNeedsQuotes(const std::string &field)
{
    if (field.empty())
        return false;
    return field.find_first_of(",\r\n") != std::string::npos || isBlank(field.front()) || isBlank(field.back());
}

// Quotes for a leading mark, which the reader would drop as the file's own
// when the field is first in the file.
bool startsWithMark(const std::string &field)
{
    return field.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

bool needsQuotes(const std::string &field)
{
    return textNeedsQuotes(field) || startsWithMark(field);
}

} // namespace

Fit fit(const std::string &field)
{
    // The reader counts the bytes between the quotes, and the writer puts
    // nothing but the quotes around a field.
    if (field.size() > LessonFile::longestField)
        return Fit::TooLong;
    if (!TextEncoding::isValidUtf8(field))
        return Fit::NotUtf8;
    if (!field.empty() && field.front() == '"')
        return Fit::LeadingQuote;
    if (field.find('"') != std::string::npos) {
        if (textNeedsQuotes(field))
            return Fit::QuoteNeedingQuotes;
        if (startsWithMark(field))
            return Fit::QuoteAfterMark;
    }
    return Fit::Stored;
}

std::string formatField(const std::string &field)
{
    return needsQuotes(field) ? '"' + field + '"' : field;
}

std::string format(const std::array<std::string, LessonFile::fieldCount> &fields)
{
    std::string text;
    for (const auto &field : fields)
        text += formatField(field) + '\n';
    return text;
}

} // namespace LessonFileWriter
