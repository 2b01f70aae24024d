#include "LessonPair.h"

#include "LessonFileWriter.h"
#include "WordlistMessages.h"
#include "WordlistName.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "wordlist7.txt: Permission denied", from the errno of the call that failed.
std::string reason(const std::string &path, int error)
{
    return path + ": " + std::strerror(error);
}

// A new hidden file in the working folder, its name in name; -1 on failure.
int hiddenFile(std::string &name)
{
    char pattern[] = ".larkspan-XXXXXX";
    const int fd = ::mkstemp(pattern);
    name = fd < 0 ? std::string() : pattern;
    return fd;
}

bool isFolder(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool present(const std::string &path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// A new file gets the old one's permissions, or what the user's mask leaves.
mode_t modeFor(const std::string &path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) == 0)
        return info.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

int LessonPair::renameFile(const char *from, const char *to)
{
    return std::rename(from, to);
}

ssize_t LessonPair::writeBytes(int fd, const void *bytes, size_t count)
{
    return ::write(fd, bytes, count);
}

bool LessonPair::exists(int lesson)
{
    return present(WordlistName::wordFile(lesson)) || present(WordlistName::definitionFile(lesson));
}

bool LessonPair::read(int lesson, Fields &words, Fields &definitions, Failure &failure)
{
    words = {};
    definitions = {};
    const std::pair<std::string, Fields *> files[] = {{WordlistName::wordFile(lesson), &words},
                                                      {WordlistName::definitionFile(lesson), &definitions}};
    for (const auto &[path, fields] : files) {
        // The drill keeps quiet about a file it cannot open; here the user is
        // told. A short file is no failure: the rest stays empty.
        int error = 0;
        if (LessonFile::read(path, *fields, &error) == LessonFile::Outcome::Failed && error) {
            failure.reason = error == LessonFile::notRegular ? path + ": " + WordlistMessages::notAFile
                                                             : reason(path, error);
            return false;
        }
    }
    return true;
}

bool LessonPair::prepare(const std::string &path, const std::string &text, std::string &temporary,
                         Failure &failure)
{
    const int fd = hiddenFile(temporary);
    if (fd < 0) {
        failure.reason = reason(path, errno);
        return false;
    }
    int problem = ::fchmod(fd, modeFor(path)) == 0 ? 0 : errno;
    for (std::size_t done = 0; !problem && done < text.size();) {
        const ssize_t written = writeBytes(fd, text.data() + done, text.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0 || errno != EINTR)
            problem = written == 0 ? EIO : errno;
    }
    // A full disk may only show when the data reaches it.
    if (!problem && ::fsync(fd) != 0)
        problem = errno;
    if (::close(fd) != 0 && !problem)
        problem = errno;
    if (!problem)
        return true;
    ::unlink(temporary.c_str());
    temporary.clear();
    failure.reason = reason(path, problem);
    return false;
}

bool LessonPair::takeAside(const std::string &path, std::string &aside, Failure &failure)
{
    const int fd = hiddenFile(aside);
    if (fd < 0) {
        failure.reason = reason(path, errno);
        return false;
    }
    ::close(fd);
    if (renameFile(path.c_str(), aside.c_str()) == 0)
        return true;
    failure.reason = reason(path, errno);
    ::unlink(aside.c_str());
    aside.clear();
    return false;
}

void LessonPair::putBack(const std::string &aside, const std::string &path, Failure &failure)
{
    if (renameFile(aside.c_str(), path.c_str()) == 0)
        return;
    using namespace WordlistMessages;
    failure.note += path + notPutBackAfter + std::strerror(errno) + nowAt + aside + '.';
}

bool LessonPair::write(int lesson, const Fields &words, const Fields &definitions, Failure &failure)
{
    const std::string wordPath = WordlistName::wordFile(lesson);
    const std::string definitionPath = WordlistName::definitionFile(lesson);
    for (const std::string &path : {definitionPath, wordPath}) {
        if (isFolder(path)) {
            failure.reason = reason(path, EISDIR);
            return false;
        }
    }

    // Both new files are whole on disk before either old one goes, so a full
    // disk or a closed folder leaves the old pair as it was.
    std::string newDefinitions;
    std::string newWords;
    if (!prepare(definitionPath, LessonFileWriter::format(definitions), newDefinitions, failure))
        return false;
    if (!prepare(wordPath, LessonFileWriter::format(words), newWords, failure)) {
        ::unlink(newDefinitions.c_str());
        return false;
    }

    // The old definitions wait aside until the new words are in place.
    std::string oldDefinitions;
    if (present(definitionPath) && !takeAside(definitionPath, oldDefinitions, failure)) {
        ::unlink(newDefinitions.c_str());
        ::unlink(newWords.c_str());
        return false;
    }
    if (renameFile(newDefinitions.c_str(), definitionPath.c_str()) != 0) {
        failure.reason = reason(definitionPath, errno);
        ::unlink(newDefinitions.c_str());
        ::unlink(newWords.c_str());
        if (!oldDefinitions.empty())
            putBack(oldDefinitions, definitionPath, failure);
        return false;
    }
    if (renameFile(newWords.c_str(), wordPath.c_str()) != 0) {
        failure.reason = reason(wordPath, errno);
        ::unlink(newWords.c_str());
        // The pair must still match: the old definitions, or none.
        if (!oldDefinitions.empty())
            putBack(oldDefinitions, definitionPath, failure);
        else if (::unlink(definitionPath.c_str()) != 0)
            failure.note = definitionPath + WordlistMessages::notRemovedAfter + std::strerror(errno)
                + WordlistMessages::notRemovedEnd;
        return false;
    }
    if (!oldDefinitions.empty())
        ::unlink(oldDefinitions.c_str());
    return true;
}

bool LessonPair::remove(int lesson, Failure &failure)
{
    const std::string paths[] = {WordlistName::wordFile(lesson), WordlistName::definitionFile(lesson)};
    std::string asides[2];
    for (int k = 0; k < 2; ++k) {
        const bool missing = !present(paths[k]);
        const bool folder = !missing && isFolder(paths[k]);
        if (missing || (!folder && takeAside(paths[k], asides[k], failure)))
            continue;
        if (folder)
            failure.reason = reason(paths[k], EISDIR);
        if (k == 1 && !asides[0].empty())
            putBack(asides[0], paths[0], failure);
        return false;
    }
    for (const std::string &aside : asides) {
        if (!aside.empty())
            ::unlink(aside.c_str());
    }
    return true;
}
