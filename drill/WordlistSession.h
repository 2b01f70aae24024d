#pragma once

#include "LessonStore.h"

#include <string>

// The wordlist adder's and editor's rules: which lesson a name picks, the
// ten entries taken one Next Word at a time, what is refused and why, and
// the writing of the wordlist after the tenth. The window passes on what the
// user did, with what its boxes hold, and does what the reply says. The
// editor writes only over the files it showed, unless the user says so.
class WordlistSession
{
public:
    enum class Kind { Adder, Editor };

    // What the window does, in this order: fill the word and definition
    // boxes, put a name into the name box, show the message, ask the
    // question and hand its answer to answer().
    struct Reply
    {
        bool fill = false;
        std::string word;
        std::string definition;
        bool rename = false;
        std::string name;
        std::string message;
        std::string question;
    };

    static constexpr int entryCount = LessonFile::fieldCount;

    WordlistSession(Kind kind, LessonStore &store);

    Reply nextWord(const std::string &name, const std::string &word, const std::string &definition);
    // The name box was left. The editor shows the wordlist named, afresh
    // from its files when it is the one shown and nothing was changed; a
    // name of none waits for Next Word to be told.
    Reply nameLeft(const std::string &name, const std::string &word, const std::string &definition);
    // Yes or No to the question of the last reply.
    Reply answer(bool yes);

    // The entries taken so far: the next Next Word takes entry taken() + 1.
    int taken() const { return count; }
    // The wordlist the editor shows, 0 before the first.
    int lesson() const { return current; }

    // What is taken from a box: line breaks at the start and the end
    // dropped, each run of them inside turned into one blank.
    static std::string entryText(const std::string &box);

private:
    enum class Question { None, Drop, SaveOver };

    Reply take(int lesson, const std::string &word, const std::string &definition);
    Reply save(int lesson, bool overChanges);
    Reply another(int lesson, const std::string &name, const std::string &word, const std::string &definition);
    Reply open(int lesson, const std::string &name);
    Reply offer(int entry) const;
    bool changed(const std::string &word, const std::string &definition) const;

    Kind kind;
    LessonStore &store;
    LessonStore::Fields words;
    LessonStore::Fields definitions;
    int count = 0;

    // The editor's wordlist as its files hold it, and the name it goes by.
    int current = 0;
    std::string currentName;
    LessonStore::Fields fileWords;
    LessonStore::Fields fileDefinitions;
    LessonStore::Stamp fileStamp;
    // The question that is up, and the wordlist it is about.
    Question question = Question::None;
    int asked = 0;
    std::string askedName;
};
