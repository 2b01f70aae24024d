#include "LessonFile.h"

#include "FileDescriptor.h"
#include "TextEncoding.h"

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace LessonFile {
namespace {

// Buffered bytes with one byte of look-ahead, so CRLF can be told from CR.
class ByteStream
{
public:
    explicit ByteStream(int fd) : fd(fd) {}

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

    bool failed() const { return error != 0; }
    int errorNumber() const { return error; }

private:
    bool refill()
    {
        if (error)
            return false;
        pos = 0;
        size = 0;
        ssize_t got;
        do
            got = ::read(fd, buffer, sizeof buffer);
        while (got < 0 && errno == EINTR);
        if (got < 0) {
            error = errno;
            return false;
        }
        size = static_cast<std::size_t>(got);
        return size > 0;
    }

    int fd;
    char buffer[4096];
    std::size_t pos = 0;
    std::size_t size = 0;
    int error = 0;
};

enum class Next { Field, End, Error };

class FieldReader
{
public:
    explicit FieldReader(ByteStream &in) : in(in) { skipByteOrderMark(); }

    Next next(std::string &field)
    {
        field.clear();
        length = 0;
        int c = in.get();
        if (!pending.empty())
            return unquoted(c, field);
        while (isBlank(c)) {
            if (!counted())
                return Next::Error;
            c = in.get();
        }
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

    // Counts one byte taken for the field, skipped ones too, so that no file
    // can make a read run on through blanks or junk; false past the limit.
    bool counted() { return ++length <= longestField; }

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
        length += field.size();
        // Blanks are held back until something follows them, so trailing
        // blanks are dropped from the field (they still count).
        std::string blanks;
        while (c != ByteStream::end && !endsField(c)) {
            if (!counted())
                return Next::Error;
            if (isBlank(c)) {
                blanks += static_cast<char>(c);
            } else {
                field += blanks;
                blanks.clear();
                field += static_cast<char>(c);
            }
            c = in.get();
        }
        if (c == ByteStream::end) {
            if (in.failed())
                return Next::Error;
            afterComma = false;
        }
        return Next::Field;
    }

    // The quotes themselves do not count.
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
            if (!counted())
                return Next::Error;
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
            if (!counted())
                return Next::Error;
        }
    }

    ByteStream &in;
    std::string pending;
    bool afterComma = false;
    std::size_t length = 0; // bytes taken for the field being read
};

int notRegularError(const struct stat &status)
{
    return S_ISDIR(status.st_mode) ? EISDIR : notRegular;
}

} // namespace

Outcome read(const std::string &path, std::array<std::string, fieldCount> &fields, int *openError)
{
    const auto cannotOpen = [openError](int error) {
        if (openError)
            *openError = error;
        return Outcome::Failed;
    };
    // Non-blocking, so a pipe with no writer cannot hold the open; then
    // anything but a regular file (pipe, device, socket, folder) is refused,
    // since its reads may block or never end.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status;
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT)
            return Outcome::Missing;
        // A socket, or a device with no driver, fails the open itself (ENXIO);
        // what is in the file's place says more than that.
        if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            return cannotOpen(notRegularError(status));
        return cannotOpen(error);
    }
    if (::fstat(file.get(), &status) != 0)
        return cannotOpen(errno);
    if (!S_ISREG(status.st_mode))
        return cannotOpen(notRegularError(status));

    ByteStream in(file.get());
    FieldReader reader(in);
    std::vector<std::string> raw;
    raw.reserve(fieldCount);
    std::string field;
    Next next = Next::Field;
    while (raw.size() < fieldCount && (next = reader.next(field)) == Next::Field)
        raw.push_back(std::move(field));
    if (next == Next::Error && openError)
        *openError = in.failed() ? in.errorNumber() : fieldTooLong;
    file.close();

    // The encoding is judged on the fields read, all together: one invalid
    // field means the file was written in the older code page.
    bool utf8 = true;
    for (const auto &text : raw)
        utf8 = utf8 && TextEncoding::isValidUtf8(text);
    for (std::size_t k = 0; k < raw.size(); ++k)
        fields[k] = utf8 ? std::move(raw[k]) : TextEncoding::windows1252ToUtf8(raw[k]);

    return raw.size() == fieldCount ? Outcome::Complete : Outcome::Failed;
}

} // namespace LessonFile
