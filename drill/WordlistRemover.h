#pragma once

#include "LessonStore.h"

#include <string>

// The wordlist remover's rules: which lesson a name picks, the question
// before a delete, the delete and what the user is told. The window passes
// on the click with its name box and does what the reply says.
class WordlistRemover
{
public:
    // What the window does: show the message, or ask the question (No by
    // default) and hand its answer to answer().
    struct Reply
    {
        std::string message;
        std::string question;
    };

    explicit WordlistRemover(LessonStore &store) : store(store) {}

    Reply deleteClicked(const std::string &name);
    // Yes or No to the question of the last reply.
    Reply answer(bool yes);

private:
    LessonStore &store;
    // The wordlist asked about while the question is up.
    int asked = 0;
};
