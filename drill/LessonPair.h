#pragma once

#include "LessonStore.h"

#include <chrono>
#include <string>
#include <vector>

// The lesson file pairs of the working folder, changed so that a pair is
// whole even when the program is killed at any instant. A change writes the
// new files whole under hidden names (".larkspan-" and six letters), then a
// record of what it is about to do (".larkspan-journal"), and only then
// renames or deletes lesson files; the record goes last. Whatever a killed
// change leaves, recover() (and every change, before its own) finishes from
// its record, or throws away when the record was never whole; an add is
// never finished over a file that another program put in its place.
// Changes and recovery hold a lock on the folder (".larkspan.lock") and
// reads share it, so two running programs never see each other's work half
// done. None waits for it longer than lockWait.
class LessonPair : public LessonStore
{
public:
    bool exists(int lesson) override;
    bool read(int lesson, Fields &words, Fields &definitions, Stamp &stamp, Failure &failure) override;
    Outcome write(int lesson, const Fields &words, const Fields &definitions, Stamp &stamp, bool overChanges,
                  Failure &failure) override;
    Outcome remove(int lesson, Failure &failure) override;

    // What reading one lesson file came to, with LessonFile's openError.
    struct FileRead
    {
        LessonFile::Outcome outcome = LessonFile::Outcome::Failed;
        int error = 0;
    };

    // Reads a word file and then a definition file, as LessonFile::read
    // does, as one pair: never half of another program's change. stamp is
    // the pair's as read. False, with failure and neither file read, when
    // the lock cannot be had.
    bool readPair(const std::string &wordPath, const std::string &definitionPath, Fields &words,
                  Fields &definitions, FileRead (&reads)[2], Stamp &stamp, Failure &failure);

    // Finishes a change that was killed and removes hidden files that no
    // change will use. Quiet; with no hidden file it neither locks nor
    // writes, and a folder that cannot be locked is left as it is for the
    // next change to finish.
    void recover();

    static constexpr char lockName[] = ".larkspan.lock";
    // A program that holds the lock longer (a stopped copy, a hung one)
    // gets the change or read refused rather than the window frozen.
    static constexpr std::chrono::seconds lockWait{3};
    static constexpr char recordName[] = ".larkspan-journal";

    // The kinds of system call a change makes on files and the folder.
    enum class Call { Open, Lock, Write, Sync, Close, Rename, Unlink };

protected:
    // Runs before each such call: the call is made when this gives 0, and
    // fails with the error number given otherwise. Tests stop changes here.
    virtual int before(Call call, const std::string &path);

private:
    struct Entry
    {
        std::string hidden; // empty: delete the file
        std::string file;
        bool added = false; // put only where no file is
    };

    static bool parse(const std::string &text, std::vector<Entry> &entries);

    bool step(Call call, const std::string &path);
    int lockFolder(Failure &failure);
    bool settle(Failure &failure);
    bool prepare(const std::string &path, const std::string &text, std::string &hidden, Failure &failure);
    bool writeAll(int fd, const std::string &path, const std::string &text);
    bool record(const std::vector<Entry> &entries, Failure &failure);
    bool syncFolder();
    bool put(const std::string &hidden, const std::string &path, bool replace);
    void takeBack(const std::vector<Entry> &entries, std::size_t stopped);
    void discard(const std::string &path);
    Stamp stampOf(int lesson) const;
};
