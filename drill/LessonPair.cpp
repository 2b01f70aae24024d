#include "LessonPair.h"

#include "FileDescriptor.h"
#include "LessonFileWriter.h"
#include "LessonTable.h"
#include "WordlistName.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr char hiddenPrefix[] = ".larkspan-";
constexpr char recordHead[] = "larkspan";
constexpr char recordEnd[] = "end";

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

bool isHidden(const std::string &name)
{
    return name.compare(0, sizeof hiddenPrefix - 1, hiddenPrefix) == 0;
}

// A record names only lesson files and hidden files, so a damaged one
// cannot touch anything else.
bool isLessonFile(const std::string &name)
{
    for (int lesson = 1; lesson <= LessonTable::lessonCount; ++lesson) {
        if (name == WordlistName::wordFile(lesson) || name == WordlistName::definitionFile(lesson))
            return true;
    }
    return false;
}

LessonStore::Stamp stampOfFiles(const std::string &wordPath, const std::string &definitionPath)
{
    LessonStore::Stamp stamp;
    std::size_t k = 0;
    for (const std::string *path : {&wordPath, &definitionPath}) {
        struct stat info;
        if (::stat(path->c_str(), &info) == 0) {
            for (const long long value : {1LL, static_cast<long long>(info.st_dev), static_cast<long long>(info.st_ino),
                                          static_cast<long long>(info.st_size),
                                          static_cast<long long>(info.st_mtim.tv_sec),
                                          static_cast<long long>(info.st_mtim.tv_nsec)})
                stamp.values[k++] = value;
        } else {
            k += stamp.values.size() / 2;
        }
    }
    return stamp;
}

// Takes the lock of the given kind, waiting at most lockWait for another
// holder to let go; with errno set when it could not.
bool lockWithin(int fd, int kind)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + LessonPair::lockWait;
    // flock itself cannot give up after a time, so it is tried again and
    // again, soon at first: most changes hold the lock for milliseconds.
    std::chrono::milliseconds pause(1);
    for (;;) {
        if (::flock(fd, kind | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        const Clock::time_point now = Clock::now();
        if (errno != EWOULDBLOCK || now >= end)
            return false;
        std::this_thread::sleep_for(std::min<Clock::duration>(pause, end - now));
        pause = std::min(pause * 2, std::chrono::milliseconds(10));
    }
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

std::string contents(const char *path, bool &found)
{
    FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    found = file.get() >= 0;
    std::string text;
    char buffer[4096];
    ssize_t got;
    while (found && (got = ::read(file.get(), buffer, sizeof buffer)) != 0) {
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (errno != EINTR)
            return {};
    }
    return text;
}

// The entries of a whole record; false for one that was cut short or
// damaged, whose change never began.
bool parse(const std::string &text, std::vector<std::pair<std::string, std::string>> &entries)
{
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != recordHead)
        return false;
    while (std::getline(lines, line)) {
        if (line == recordEnd)
            return lines.peek() == std::char_traits<char>::eof() && text.back() == '\n';
        std::istringstream words(line);
        std::string verb, first, second, rest;
        words >> verb >> first >> second >> rest;
        if (verb == "put" && isHidden(first) && first.find('/') == std::string::npos && isLessonFile(second)
            && rest.empty())
            entries.emplace_back(first, second);
        else if (verb == "drop" && isLessonFile(first) && second.empty())
            entries.emplace_back(std::string(), first);
        else
            return false;
    }
    return false;
}

} // namespace

int LessonPair::before(Call, const std::string &)
{
    return 0;
}

bool LessonPair::step(Call call, const std::string &path)
{
    if (const int error = before(call, path)) {
        errno = error;
        return false;
    }
    return true;
}

bool LessonPair::exists(int lesson)
{
    return present(WordlistName::wordFile(lesson)) || present(WordlistName::definitionFile(lesson));
}

LessonStore::Stamp LessonPair::stampOf(int lesson) const
{
    return stampOfFiles(WordlistName::wordFile(lesson), WordlistName::definitionFile(lesson));
}

bool LessonPair::readPair(const std::string &wordPath, const std::string &definitionPath, Fields &words,
                          Fields &definitions, FileRead (&reads)[2], Stamp &stamp, Failure &failure)
{
    const Fields wordsBefore = words, definitionsBefore = definitions;
    for (;;) {
        FileDescriptor lock(::open(lockName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        // No lock file, no change under way: every change makes one first.
        // So a read never makes it, and a folder that refuses writes reads
        // without one.
        const bool unlocked = lock.get() < 0 && errno == ENOENT;
        if (!unlocked && (lock.get() < 0 || !lockWithin(lock.get(), LOCK_SH))) {
            failure = {lockName, errno == EWOULDBLOCK ? lockBusy : errno};
            return false;
        }
        // Stamped before reading: a change made while reading shows at the save.
        stamp = stampOfFiles(wordPath, definitionPath);
        reads[0].outcome = LessonFile::read(wordPath, words, &reads[0].error);
        reads[1].outcome = LessonFile::read(definitionPath, definitions, &reads[1].error);
        // A change that began meanwhile made the lock file: read again under it.
        if (!unlocked || !present(lockName))
            return true;
        words = wordsBefore;
        definitions = definitionsBefore;
        reads[0] = reads[1] = {};
    }
}

bool LessonPair::read(int lesson, Fields &words, Fields &definitions, Stamp &stamp, Failure &failure)
{
    words = {};
    definitions = {};
    const std::string paths[] = {WordlistName::wordFile(lesson), WordlistName::definitionFile(lesson)};
    FileRead reads[2];
    if (!readPair(paths[0], paths[1], words, definitions, reads, stamp, failure))
        return false;
    for (int k = 0; k < 2; ++k) {
        // The drill keeps quiet about a file it cannot read; here the user is
        // told. A short file is no failure: the rest stays empty.
        if (reads[k].outcome == LessonFile::Outcome::Failed && reads[k].error) {
            failure = {paths[k], reads[k].error};
            return false;
        }
    }
    return true;
}

int LessonPair::lockFolder(Failure &failure)
{
    // Someone else's lock file may only be open for reading, which is all
    // flock needs.
    int fd = step(Call::Open, lockName)
        ? ::open(lockName, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666)
        : -1;
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        fd = step(Call::Open, lockName) ? ::open(lockName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK) : -1;
        // A folder with no lock that cannot take one cannot take any change
        // either; the change's own first step will say why. A lock file that
        // is there but cannot be opened may be held: no change goes on.
        if (fd < 0 && errno == ENOENT)
            return -1;
    }
    if (fd < 0) {
        failure = {lockName, errno};
        return -2;
    }
    if (!step(Call::Lock, lockName) || !lockWithin(fd, LOCK_EX)) {
        failure = {lockName, errno == EWOULDBLOCK ? lockBusy : errno};
        ::close(fd);
        return -2;
    }
    return fd;
}

bool LessonPair::syncFolder()
{
    if (!step(Call::Open, "."))
        return false;
    FileDescriptor folder(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.get() >= 0 && step(Call::Sync, ".") && ::fsync(folder.get()) == 0;
}

void LessonPair::discard(const std::string &path)
{
    if (!path.empty() && step(Call::Unlink, path))
        ::unlink(path.c_str());
}

bool LessonPair::settle(Failure &failure)
{
    bool found = false;
    const std::string text = contents(recordName, found);
    std::vector<std::pair<std::string, std::string>> entries;
    if (found && parse(text, entries)) {
        // Each step is done again only if it was not: a renamed file has
        // left its hidden name, a deleted one is gone.
        for (const auto &[hidden, file] : entries) {
            const bool done = hidden.empty() ? !present(file) : !present(hidden);
            if (done)
                continue;
            const bool ok = hidden.empty() ? step(Call::Unlink, file) && ::unlink(file.c_str()) == 0
                                           : step(Call::Rename, file) && ::rename(hidden.c_str(), file.c_str()) == 0;
            if (!ok) {
                failure = {file, errno, true, hidden};
                return false;
            }
        }
        syncFolder();
    }
    if (found)
        discard(recordName);

    std::vector<std::string> strays;
    if (DIR *folder = ::opendir(".")) {
        while (const dirent *entry = ::readdir(folder)) {
            if (isHidden(entry->d_name))
                strays.emplace_back(entry->d_name);
        }
        ::closedir(folder);
    }
    for (const std::string &stray : strays)
        discard(stray);
    return true;
}

void LessonPair::recover()
{
    DIR *folder = ::opendir(".");
    if (!folder)
        return;
    bool hidden = false;
    while (const dirent *entry = ::readdir(folder))
        hidden = hidden || isHidden(entry->d_name);
    ::closedir(folder);
    if (!hidden)
        return;
    Failure failure;
    const FileDescriptor lock(lockFolder(failure));
    if (lock.get() >= 0)
        settle(failure);
}

bool LessonPair::writeAll(int fd, const std::string &path, const std::string &text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t written = step(Call::Write, path) ? ::write(fd, text.data() + done, text.size() - done) : -1;
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0)
            errno = EIO;
        if (written <= 0 && errno != EINTR)
            return false;
    }
    return true;
}

bool LessonPair::prepare(const std::string &path, const std::string &text, std::string &hidden, Failure &failure)
{
    char pattern[] = ".larkspan-XXXXXX";
    FileDescriptor file(step(Call::Open, path) ? ::mkostemp(pattern, O_CLOEXEC) : -1);
    if (file.get() < 0) {
        failure = {path, errno};
        return false;
    }
    hidden = pattern;
    // A full disk may only show when the data reaches it, at the sync or the close.
    bool ok = step(Call::Write, path) && ::fchmod(file.get(), modeFor(path)) == 0 && writeAll(file.get(), path, text)
        && step(Call::Sync, path) && ::fsync(file.get()) == 0 && step(Call::Close, path);
    if (ok)
        ok = ::close(file.release()) == 0;
    if (ok)
        return true;
    failure = {path, errno};
    discard(hidden);
    hidden.clear();
    return false;
}

bool LessonPair::record(const std::vector<Entry> &entries, const std::string &blamed, Failure &failure)
{
    std::string text = std::string(recordHead) + '\n';
    for (const Entry &entry : entries)
        text += entry.hidden.empty() ? "drop " + entry.file + '\n' : "put " + entry.hidden + ' ' + entry.file + '\n';
    text += std::string(recordEnd) + '\n';

    FileDescriptor file(step(Call::Open, recordName)
                        ? ::open(recordName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600)
                        : -1);
    bool ok = file.get() >= 0 && writeAll(file.get(), recordName, text) && step(Call::Sync, recordName)
        && ::fsync(file.get()) == 0 && step(Call::Close, recordName);
    if (ok)
        ok = ::close(file.release()) == 0 && syncFolder();
    if (ok)
        return true;
    failure = {blamed, errno};
    if (file.get() >= 0 || present(recordName))
        discard(recordName);
    return false;
}

bool LessonPair::put(const std::string &hidden, const std::string &path, bool replace)
{
    if (!step(Call::Rename, path))
        return false;
    if (replace)
        return ::rename(hidden.c_str(), path.c_str()) == 0;
    // Never over a file that is there, even one put there by a program that
    // takes no lock; where the folder cannot rename so, a link cannot either.
    if (::renameat2(AT_FDCWD, hidden.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (::link(hidden.c_str(), path.c_str()) != 0)
        return false;
    discard(hidden);
    return true;
}

LessonStore::Outcome LessonPair::write(int lesson, const Fields &words, const Fields &definitions, Stamp &stamp,
                                       bool overChanges, Failure &failure)
{
    const FileDescriptor lock(lockFolder(failure));
    if (lock.get() == -2 || !settle(failure))
        return Outcome::Failed;
    if (!overChanges && stampOf(lesson) != stamp)
        return Outcome::Changed;
    const bool replace = overChanges || stamp != Stamp();

    // The definitions go first, as the old program did.
    const std::string paths[] = {WordlistName::definitionFile(lesson), WordlistName::wordFile(lesson)};
    const std::string texts[] = {LessonFileWriter::format(definitions), LessonFileWriter::format(words)};
    for (const std::string &path : paths) {
        if (isFolder(path)) {
            failure = {path, EISDIR};
            return Outcome::Failed;
        }
    }

    // Both new files are whole on disk before the record, and the record
    // before any lesson file changes: a full disk or a closed folder leaves
    // the old pair as it was.
    std::string hidden[2];
    for (int k = 0; k < 2; ++k) {
        if (!prepare(paths[k], texts[k], hidden[k], failure)) {
            discard(hidden[0]);
            return Outcome::Failed;
        }
    }
    if (!record({{hidden[0], paths[0]}, {hidden[1], paths[1]}}, paths[0], failure)) {
        discard(hidden[0]);
        discard(hidden[1]);
        return Outcome::Failed;
    }
    for (int k = 0; k < 2; ++k) {
        if (put(hidden[k], paths[k], replace))
            continue;
        const int error = errno;
        const bool taken = !replace && error == EEXIST;
        // Nothing is changed yet, or only a file this adder just made: the
        // change is taken back, whole.
        if (k == 0 || taken) {
            if (k == 1)
                discard(paths[0]);
            discard(recordName);
            discard(hidden[0]);
            discard(hidden[1]);
            if (taken)
                return Outcome::Changed;
            failure = {paths[0], error};
            return Outcome::Failed;
        }
        failure = {paths[k], error, true, hidden[k]};
        return Outcome::Failed;
    }
    syncFolder();
    discard(recordName);
    stamp = stampOf(lesson);
    return Outcome::Done;
}

LessonStore::Outcome LessonPair::remove(int lesson, Failure &failure)
{
    const FileDescriptor lock(lockFolder(failure));
    if (lock.get() == -2 || !settle(failure))
        return Outcome::Failed;
    std::vector<Entry> entries;
    for (const std::string &path : {WordlistName::wordFile(lesson), WordlistName::definitionFile(lesson)}) {
        if (!present(path))
            continue;
        if (isFolder(path)) {
            failure = {path, EISDIR};
            return Outcome::Failed;
        }
        entries.push_back({std::string(), path});
    }
    if (entries.empty())
        return Outcome::Changed;
    if (!record(entries, entries.front().file, failure))
        return Outcome::Failed;
    for (const Entry &entry : entries) {
        if (step(Call::Unlink, entry.file) && ::unlink(entry.file.c_str()) == 0)
            continue;
        const bool first = &entry == &entries.front();
        failure = {entry.file, errno, !first};
        if (first)
            discard(recordName);
        return Outcome::Failed;
    }
    syncFolder();
    discard(recordName);
    return Outcome::Done;
}
