#pragma once

#include "WordlistForm.h"

// The wordlist editor: goes through the ten words and definitions of a
// wordlist that exists, to keep or change each, then replaces it.
class Form5 : public WordlistForm
{
public:
    Form5();
};
