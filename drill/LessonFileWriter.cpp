#include "LessonFileWriter.h"

#include "TextEncoding.h"

namespace LessonFileWriter {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// Quotes for what the field holds: a comma, a line break, outer blanks.
bool needsQuotes(const std::string &field)
{
    if (field.empty())
        return false;
    return field.find_first_of(",\r\n") != std::string::npos || isBlank(field.front()) || isBlank(field.back());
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
    // The reader drops one mark at the start of a file as the file's own, so
    // a first field that begins with a mark gets one of the file's in front.
    std::string text = fields.front().compare(0, sizeof byteOrderMark - 1, byteOrderMark) == 0 ? byteOrderMark : "";
    for (const auto &field : fields)
        text += formatField(field) + '\n';
    return text;
}

} // namespace LessonFileWriter
