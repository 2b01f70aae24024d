#pragma once

#include "LessonPair.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// What another copy of Larkspan, or another program, does in the lesson
// folder while a test works there.
namespace OtherCopy {

// The folder's lock held by another process, as by a stopped copy or by
// `flock .larkspan.lock sleep 25`, until this goes out of scope. It lets go
// by itself after a while, so a program that waits for it for ever fails
// the test instead of hanging it.
class HeldLock
{
public:
    explicit HeldLock(int kind = LOCK_EX)
    {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            qFatal("cannot make pipes");
        child = ::fork();
        if (child == 0) {
            // Only calls that are safe in a child of a threaded program.
            const int fd = ::open(LessonPair::lockName, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0 || ::flock(fd, kind) != 0)
                ::_exit(1);
            const char held = 'h';
            if (::write(ready[1], &held, 1) != 1)
                ::_exit(1);
            ::close(release[1]);
            pollfd wait = {release[0], POLLIN, 0};
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(LessonPair::lockWait).count();
            ::poll(&wait, 1, static_cast<int>(ms) + 4000);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        letGo = release[1];
        char held = 0;
        const bool got = child > 0 && ::read(ready[0], &held, 1) == 1;
        ::close(ready[0]);
        if (!got)
            qFatal("the other process could not take the lock");
    }
    ~HeldLock()
    {
        ::close(letGo);
        int status;
        ::waitpid(child, &status, 0);
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    pid_t child = -1;
    int letGo = -1;
};

// Lesson n's field k of a pair saved with tag: "<tag>w<k>" and "<tag>d<k>",
// as LessonFolder::writeLesson writes them.
inline LessonStore::Fields fieldsOf(const std::string &tag)
{
    LessonStore::Fields fields;
    for (int k = 0; k < LessonFile::fieldCount; ++k)
        fields[k] = tag + std::to_string(k + 1);
    return fields;
}

// Whether words and definitions are one pair of those saved below.
inline bool wholePair(const LessonStore::Fields &words, const LessonStore::Fields &definitions)
{
    for (const std::string tag : {"a", "b"}) {
        if (words == fieldsOf(tag + "w") && definitions == fieldsOf(tag + "d"))
            return true;
    }
    return false;
}

// Another copy saving a lesson again and again, in turn with the tags "a"
// and "b", and a moment between saves as a user would leave, until this
// goes out of scope.
class AlternatingSaves
{
public:
    explicit AlternatingSaves(int lesson) : thread([this, lesson] { run(lesson); }) {}
    ~AlternatingSaves()
    {
        stop = true;
        thread.join();
    }
    AlternatingSaves(const AlternatingSaves &) = delete;
    AlternatingSaves &operator=(const AlternatingSaves &) = delete;

    int saves() const { return done; }

private:
    void run(int lesson)
    {
        LessonPair pair;
        for (int k = 0; !stop; ++k) {
            const std::string tag = k % 2 ? "b" : "a";
            LessonStore::Stamp stamp;
            LessonStore::Failure failure;
            if (pair.write(lesson, fieldsOf(tag + "w"), fieldsOf(tag + "d"), stamp, true, failure)
                == LessonStore::Outcome::Done)
                ++done;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::atomic<bool> stop{false};
    std::atomic<int> done{0};
    std::thread thread;
};

// Reads lesson with read(), which gives its words and definitions, for a
// second while another copy saves it in turn. What went wrong, as "3 of
// 2000 reads mixed two saves", or empty when every read got one whole pair.
template <typename Read>
QString mixedWhileSaving(int lesson, Read read)
{
    AlternatingSaves saves(lesson);
    int reads = 0, mixed = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 1000) {
        const auto [words, definitions] = read();
        mixed += !wholePair(words, definitions);
        ++reads;
    }
    if (saves.saves() <= 10)
        return QString("only %1 saves were made meanwhile").arg(saves.saves());
    return mixed ? QString("%1 of %2 reads mixed two saves").arg(mixed).arg(reads) : QString();
}

} // namespace OtherCopy
