#pragma once

#include <unistd.h>

// An open file descriptor, closed on every way out of its scope (a thrown
// exception included, as the kernel closes a killed program's files).
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : fd(fd) {}
    ~FileDescriptor() { close(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return fd; }
    void close()
    {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    // For a close whose result counts.
    int release()
    {
        const int was = fd;
        fd = -1;
        return was;
    }

private:
    int fd;
};
