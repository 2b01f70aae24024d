#pragma once

#include "WordlistForm.h"

// The wordlist adder: takes ten new words and definitions under the name of
// a lesson that has no files yet.
class Form4 : public WordlistForm
{
public:
    Form4();
};
