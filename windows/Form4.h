#pragma once

#include "WordlistForm.h"

// The wordlist adder: takes ten new words and definitions under a name.
class Form4 : public WordlistForm
{
public:
    Form4();
};
