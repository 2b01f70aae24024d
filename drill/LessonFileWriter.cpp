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
    return field.find_first_of(",\n") != std::string::npos || isBlank(field.front()) || isBlank(field.back())
        || field.compare(0, 3, "\xEF\xBB\xBF") == 0;
}

} // namespace

bool canStore(const std::string &field)
{
    return field.find_first_of("\"\r") == std::string::npos && TextEncoding::isValidUtf8(field);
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
