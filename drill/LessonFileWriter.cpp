#include "LessonFileWriter.h"

#include "TextEncoding.h"

namespace LessonFileWriter {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool needsQuotes(const std::string &field)
{
    if (field.empty())
        return false;
    return field.find_first_of(",\r\n") != std::string::npos || isBlank(field.front()) || isBlank(field.back())
        || field.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

} // namespace

Fit fit(const std::string &field)
{
    if (!TextEncoding::isValidUtf8(field))
        return Fit::NotUtf8;
    if (!field.empty() && field.front() == '"')
        return Fit::LeadingQuote;
    if (field.find('"') != std::string::npos && needsQuotes(field))
        return Fit::QuoteNeedingQuotes;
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
