#pragma once

#include "LessonFile.h"

#include <array>
#include <string>
#include <utility>

// Where the wordlist windows find, read, write and delete lesson file pairs.
// A wordlist exists while either of its files does.
class LessonStore
{
public:
    using Fields = std::array<std::string, LessonFile::fieldCount>;

    // How a pair stood when it was read or written: for each file, whether it
    // is there and its device, inode, size and modification time. A pair
    // that is no longer as its stamp says has been changed by someone else.
    // The stamp of no files is Stamp().
    struct Stamp
    {
        std::array<long long, 12> values{};

        bool operator==(const Stamp &other) const { return values == other.values; }
        bool operator!=(const Stamp &other) const { return values != other.values; }
    };

    // What stopped a change or a read, as data; the windows' rules word it.
    struct Failure
    {
        Failure() = default;
        Failure(std::string file, int error, bool unfinished = false, std::string hidden = {})
            : file(std::move(file)), error(error), unfinished(unfinished), hidden(std::move(hidden))
        {
        }

        // The lesson file the failed step was for, or the store's own file
        // (the record or the lock) when that failed.
        std::string file;
        // The system's error number, one of LessonFile's own reasons, or
        // lockBusy.
        int error = 0;
        // True when the change was recorded before it stopped: the next
        // change or start in the folder finishes it.
        bool unfinished = false;
        // The hidden file that holds the new text of file meanwhile, if any.
        std::string hidden;
        // When not 0, this change was not begun: an earlier recorded change
        // of this lesson could not be finished, and file and error say why.
        int earlier = 0;
    };

    // The reason when another program held the folder's lock for all the
    // time a change or a read may wait for it.
    static constexpr int lockBusy = -3;

    enum class Outcome {
        Done,
        // Nothing was changed: the pair on disk is not as the stamp says (a
        // write), or there was no file of the lesson to delete.
        Changed,
        Failed,
    };

    virtual ~LessonStore() = default;

    virtual bool exists(int lesson) = 0;
    // The ten words and ten definitions, and the stamp of the pair read; a
    // file that is missing or short leaves the rest empty. False when a
    // file is there but cannot be read to its end, or the pair cannot be
    // read whole (its lock cannot be had).
    virtual bool read(int lesson, Fields &words, Fields &definitions, Stamp &stamp, Failure &failure) = 0;
    // Replaces both files, or leaves both as they were, when the pair is
    // still as stamp says (with Stamp(), no file of the lesson may be there
    // and none is ever replaced) or overChanges is set; stamp then becomes
    // the new pair's, or, when the change stopped after it was recorded, the
    // pair's it will be once finished. Every field must be one the file can
    // store.
    virtual Outcome write(int lesson, const Fields &words, const Fields &definitions, Stamp &stamp,
                          bool overChanges, Failure &failure) = 0;
    // Deletes both files, or neither.
    virtual Outcome remove(int lesson, Failure &failure) = 0;
};
