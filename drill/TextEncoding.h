#pragma once

#include <string>

namespace TextEncoding {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(const std::string &bytes);
// Windows-1252 to UTF-8; the five bytes that code page leaves undefined
// map to the control characters of the same number, as Windows does.
std::string windows1252ToUtf8(const std::string &bytes);

} // namespace TextEncoding
