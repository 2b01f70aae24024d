#include "LessonFile.h"

#include "TextEncoding.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

namespace LessonFile {
namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Buffered bytes with one byte of look-ahead, so CRLF can be told from CR.
class ByteStream
{
public:
    explicit ByteStream(std::FILE *file) : file(file) {}

    static constexpr int end = -1;

    int get()
    {
        const int c = peek();
        if (c != end)
            ++pos;
        return c;
    }

    int peek()
    {
        if (pos == size && !refill())
            return end;
        return static_cast<unsigned char>(buffer[pos]);
    }

    bool failed() const { return error; }

private:
    bool refill()
    {
        if (error)
            return false;
        size = std::fread(buffer, 1, sizeof buffer, file);
        pos = 0;
        if (size == 0 && std::ferror(file))
            error = true;
        return size > 0;
    }

    std::FILE *file;
    char buffer[4096];
    std::size_t pos = 0;
    std::size_t size = 0;
    bool error = false;
};

enum class Next { Field, End, Error };

class FieldReader
{
public:
    explicit FieldReader(ByteStream &in) : in(in) { skipByteOrderMark(); }

    Next next(std::string &field)
    {
        field.clear();
        int c = in.get();
        if (!pending.empty())
            return unquoted(c, field);
        while (isBlank(c))
            c = in.get();
        if (c == ByteStream::end) {
            if (in.failed())
                return Next::Error;
            // A comma just before the end still opens one (empty) field.
            const bool open = afterComma;
            afterComma = false;
            return open ? Next::Field : Next::End;
        }
        return c == '"' ? quoted(field) : unquoted(c, field);
    }

private:
    static bool isBlank(int c) { return c == ' ' || c == '\t'; }

    void skipByteOrderMark()
    {
        if (in.peek() != 0xEF)
            return;
        in.get();
        // Anything else starting with 0xEF is text; only a whole mark is dropped.
        if (in.peek() == 0xBB) {
            in.get();
            if (in.peek() == 0xBF) {
                in.get();
                return;
            }
            pending = "\xEF\xBB";
            return;
        }
        pending = "\xEF";
    }

    // True when c ends the field; consumes the LF of a CRLF.
    bool endsField(int c)
    {
        if (c == ',') {
            afterComma = true;
            return true;
        }
        afterComma = false;
        if (c == '\r') {
            if (in.peek() == '\n')
                in.get();
            return true;
        }
        return c == '\n';
    }

    Next unquoted(int c, std::string &field)
    {
        field = std::move(pending);
        pending.clear();
        while (c != ByteStream::end && !endsField(c)) {
            field += static_cast<char>(c);
            c = in.get();
        }
        if (c == ByteStream::end) {
            if (in.failed())
                return Next::Error;
            afterComma = false;
        }
        const auto last = field.find_last_not_of(" \t");
        field.erase(last == std::string::npos ? 0 : last + 1);
        return Next::Field;
    }

    Next quoted(std::string &field)
    {
        for (;;) {
            const int c = in.get();
            if (c == ByteStream::end) {
                // A quote never closed runs to the end of the file.
                afterComma = false;
                return in.failed() ? Next::Error : Next::Field;
            }
            if (c == '"')
                break;
            field += static_cast<char>(c);
        }
        for (;;) {
            const int c = in.get();
            if (c == ByteStream::end) {
                afterComma = false;
                return in.failed() ? Next::Error : Next::Field;
            }
            if (endsField(c))
                return Next::Field;
        }
    }

    ByteStream &in;
    std::string pending;
    bool afterComma = false;
};

} // namespace

Outcome read(const std::string &path, std::array<std::string, fieldCount> &fields)
{
    errno = 0;
    FileHandle file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return errno == ENOENT ? Outcome::Missing : Outcome::Failed;

    ByteStream in(file.get());
    FieldReader reader(in);
    std::vector<std::string> raw;
    raw.reserve(fieldCount);
    std::string field;
    while (raw.size() < fieldCount && reader.next(field) == Next::Field)
        raw.push_back(field);
    file.reset();

    // The encoding is the file's, not a field's: one invalid field means the
    // whole file was written in the older code page.
    bool utf8 = true;
    for (const auto &text : raw)
        utf8 = utf8 && TextEncoding::isValidUtf8(text);
    for (std::size_t k = 0; k < raw.size(); ++k)
        fields[k] = utf8 ? std::move(raw[k]) : TextEncoding::windows1252ToUtf8(raw[k]);

    return raw.size() == fieldCount ? Outcome::Complete : Outcome::Failed;
}

} // namespace LessonFile
