#pragma once

#include <array>
#include <cstddef>
#include <string>

// Reads the first ten fields of a lesson file.
//
// Fields: blanks (spaces and tabs) before a field are skipped; a field runs
// to the next comma or line end (CR, LF or CRLF), losing its trailing blanks;
// a field that starts with a double quote runs to the next double quote and
// may hold commas and line breaks (kept as the file has them), and whatever
// follows its closing quote up to the comma or line end is skipped. An empty
// line is one empty field; the end of the file closes the last field. Text is
// UTF-8 (a byte-order mark is skipped), or Windows-1252 when the fields read
// are not valid UTF-8.
//
// Only a regular file is read; anything else (a pipe, a device, a socket, a
// folder) fails at once. A field longer than longestField bytes is a read
// failure. Its length is counted in the file's bytes, before any change of
// encoding, and takes in every byte from the end of the previous field (or of
// the byte-order mark) to its own comma or line end, the skipped blanks and
// the bytes after a closing quote included; only its two quotes do not count.
// So no file makes a read take much more than ten times that.
namespace LessonFile {

enum class Outcome {
    Complete, // all ten fields read
    Missing,  // no file of that name
    Failed,   // could not be opened or read, or ended before the tenth field
};

constexpr int fieldCount = 10;
// Longer fields would only be lesson files gone wrong, and a window cannot
// lay out a megabyte of text without stalling.
constexpr std::size_t longestField = 65536;

// What openError holds for a file that is there but is not a regular file,
// and for one with a field over longestField.
constexpr int notRegular = -1;
constexpr int fieldTooLong = -2;

// Stores field k in fields[k] for every field read before a failure, and
// leaves the later members as they were. Never reads past the tenth field.
// When the file is there but cannot be opened, openError (if given) gets the
// system's error number, EISDIR for a folder, or notRegular; when reading
// stops at a field over the limit or a read error, fieldTooLong or the
// system's error number. It is left alone otherwise (a short file).
Outcome read(const std::string &path, std::array<std::string, fieldCount> &fields, int *openError = nullptr);

} // namespace LessonFile
