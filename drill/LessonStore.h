#pragma once

#include "LessonFile.h"
#include "WordlistMessages.h"

#include <array>
#include <string>

// Where the wordlist windows find, read and write lesson file pairs. A
// wordlist exists while either of its files does.
class LessonStore
{
public:
    using Fields = std::array<std::string, LessonFile::fieldCount>;

    // Why a change failed: the file that stopped it and the system's reason
    // ("wordlist7.txt: Permission denied"), and what could not be undone.
    struct Failure
    {
        std::string reason;
        std::string note;

        // "Wordlist 7 could not be saved (reason)." and the note after it.
        std::string message(const std::string &lead) const
        {
            using namespace WordlistMessages;
            return lead + reasonBefore + reason + reasonAfter + (note.empty() ? std::string() : ' ' + note);
        }
    };

    virtual ~LessonStore() = default;

    virtual bool exists(int lesson) = 0;
    // The ten words and ten definitions; a file that is missing or short
    // leaves the rest empty. False when a file is there but cannot be read.
    virtual bool read(int lesson, Fields &words, Fields &definitions, Failure &failure) = 0;
    // Replaces both files, or leaves both as they were. Every field must be
    // one the file can store.
    virtual bool write(int lesson, const Fields &words, const Fields &definitions, Failure &failure) = 0;
};
