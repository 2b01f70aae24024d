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
// Put a hidden file in a lesson file's place; the same only where no file
// is, as the adder does; delete a lesson file.
constexpr char putVerb[] = "put";
constexpr char addVerb[] = "new";
constexpr char dropVerb[] = "drop";
// A whole record of two entries is under 200 bytes; anything much longer
// is no record of Larkspan's and is not read.
constexpr std::size_t longestRecord = 4096;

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

// Whether both names are links to one file.
bool sameFile(const std::string &one, const std::string &other)
{
    struct stat first, second;
    return ::lstat(one.c_str(), &first) == 0 && ::lstat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

bool isRegular(const std::string &path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The lesson a file of the folder belongs to, 0 for any other name. A
// record names only lesson files and hidden files, so a damaged one cannot
// touch anything else.
int lessonOf(const std::string &name)
{
    for (int lesson = 1; lesson <= LessonTable::lessonCount; ++lesson) {
        if (name == WordlistName::wordFile(lesson) || name == WordlistName::definitionFile(lesson))
            return lesson;
    }
    return 0;
}

bool isLessonFile(const std::string &name)
{
    return lessonOf(name) != 0;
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

// The record's text. Anything in its place that is no regular file, or is
// longer than any record, reads as a damaged record: it is never opened, or
// never read past that length, so a pipe, a device or a huge file cannot
// hold up the start.
std::string contents(const char *path, bool &found)
{
    struct stat info;
    found = ::lstat(path, &info) == 0;
    if (!found || !S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(longestRecord))
        return {};
    FileDescriptor file(::open(path, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    // One byte more than the longest record shows one that grew meanwhile.
    std::string text(longestRecord + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        const ssize_t got = ::read(file.get(), &text[size], text.size() - size);
        if (got == 0)
            break;
        if (got > 0)
            size += static_cast<std::size_t>(got);
        else if (errno != EINTR)
            return {};
    }
    if (size > longestRecord)
        return {};
    text.resize(size);
    return text;
}

} // namespace

// The entries of a whole record; false for one that was cut short or
// damaged, whose change never began. A hidden file that is still there must
// be a regular file, as every one a change writes is: anything else would
// be renamed into a lesson's place, or fail to be, at every start.
bool LessonPair::parse(const std::string &text, std::vector<Entry> &entries)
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
        if ((verb == putVerb || verb == addVerb) && isHidden(first) && first.find('/') == std::string::npos
            && isLessonFile(second) && rest.empty() && (!present(first) || isRegular(first)))
            entries.push_back({first, second, verb == addVerb});
        else if (verb == dropVerb && isLessonFile(first) && second.empty())
            entries.push_back({std::string(), first});
        else
            return false;
    }
    return false;
}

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
    bool recovered = false;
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
        // A record seen under the lock is a killed change's, which may have
        // put half of its pair in place: it is finished first, once.
        if (!unlocked && !recovered && present(recordName)) {
            lock.close();
            recover();
            recovered = true;
            continue;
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
    std::vector<Entry> entries;
    bool finished = found && parse(text, entries);
    // Each step is done again only if it was not: a renamed file has left
    // its hidden name (or, where the folder cannot rename without replacing,
    // is linked to the lesson file's), a deleted one is gone.
    for (std::size_t k = 0; finished && k < entries.size(); ++k) {
        const Entry &entry = entries[k];
        if (entry.hidden.empty() ? !present(entry.file)
                                 : !present(entry.hidden) || sameFile(entry.hidden, entry.file))
            continue;
        if (entry.hidden.empty() ? step(Call::Unlink, entry.file) && ::unlink(entry.file.c_str()) == 0
                                 : put(entry.hidden, entry.file, !entry.added))
            continue;
        // A file another program put where an add goes meanwhile is never
        // replaced: the add stops there and its record goes. What it put
        // already stays, as another program may have written there since.
        if (entry.added && errno == EEXIST) {
            finished = false;
            break;
        }
        // What holds it up blocks every change here: it is told as the
        // earlier change's, which stays recorded.
        failure = {entry.file, errno};
        failure.earlier = lessonOf(entry.file);
        return false;
    }
    if (finished)
        syncFolder();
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

bool LessonPair::record(const std::vector<Entry> &entries, Failure &failure)
{
    std::string text = std::string(recordHead) + '\n';
    for (const Entry &entry : entries) {
        text += entry.hidden.empty() ? std::string(dropVerb) + ' ' + entry.file
                                     : (entry.added ? addVerb : putVerb) + (' ' + entry.hidden) + ' ' + entry.file;
        text += '\n';
    }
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
    failure = {recordName, errno};
    if (file.get() >= 0 || present(recordName))
        discard(recordName);
    return false;
}

void LessonPair::takeBack(const std::vector<Entry> &entries, std::size_t stopped)
{
    // The record goes first, so that no kill can make it put a hidden file
    // over what another program wrote; then the hidden files, so that even a
    // record that would not go has nothing left to put.
    discard(recordName);
    syncFolder();
    for (std::size_t k = stopped; k < entries.size(); ++k)
        discard(entries[k].hidden);
    for (std::size_t k = 0; k < stopped; ++k)
        discard(entries[k].file);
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
    const std::vector<Entry> entries = {{hidden[0], paths[0], !replace}, {hidden[1], paths[1], !replace}};
    if (!record(entries, failure)) {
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
            takeBack(entries, std::size_t(k));
            if (taken)
                return Outcome::Changed;
            failure = {paths[0], error};
            return Outcome::Failed;
        }
        // The pair as it will be once the record is finished: the renames
        // keep each file's inode and time.
        failure = {paths[k], error, true, hidden[k]};
        std::string finished[2] = {paths[0], paths[1]};
        finished[k] = hidden[k];
        stamp = stampOfFiles(finished[1], finished[0]);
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
    if (!record(entries, failure))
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
