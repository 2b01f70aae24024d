#pragma once

#include "LessonStore.h"

#include <string>
#include <sys/types.h>

// The lesson file pairs of the working folder. Both files change together:
// new files are written whole beside the old ones before either is renamed
// into place, and a pair is deleted by taking both files aside first. Files
// taken aside get hidden names ".larkspan-XXXXXX" that no lesson can have.
class LessonPair : public LessonStore
{
public:
    bool exists(int lesson) override;
    bool read(int lesson, Fields &words, Fields &definitions, Failure &failure) override;
    bool write(int lesson, const Fields &words, const Fields &definitions, Failure &failure) override;

    // Deletes both files, or neither, and gives the file that stopped it and why.
    bool remove(int lesson, Failure &failure);

protected:
    // The system calls that can fail half-way through a change; tests make them fail.
    virtual int renameFile(const char *from, const char *to);
    virtual ssize_t writeBytes(int fd, const void *bytes, size_t count);

private:
    bool prepare(const std::string &path, const std::string &text, std::string &temporary, Failure &failure);
    bool takeAside(const std::string &path, std::string &aside, Failure &failure);
    void putBack(const std::string &aside, const std::string &path, Failure &failure);
};
