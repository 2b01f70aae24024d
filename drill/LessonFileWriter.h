#pragma once

#include "LessonFile.h"

#include <array>
#include <string>

// Writes lesson files that LessonFile::read gives back field for field.
namespace LessonFileWriter {

// Whether a field can be written so that it reads back unchanged: valid
// UTF-8 with no double quote (a quoted field cannot hold one) and no carriage
// return (the reader turns line breaks into LF).
bool canStore(const std::string &field);

// The field as it stands on its line: in double quotes when it holds a comma
// or a line feed, starts or ends with a blank or a tab, or starts with a
// byte-order mark; as it is otherwise. The field must be one canStore() takes.
std::string formatField(const std::string &field);

// The whole file: one field a line, each ended by LF, UTF-8 without a mark.
std::string format(const std::array<std::string, LessonFile::fieldCount> &fields);

} // namespace LessonFileWriter
