#pragma once

#include "WordlistForm.h"

// The wordlist editor: goes through the ten words and definitions of a
// wordlist that exists, to keep or change each, then replaces it.
class Form5 : public WordlistForm
{
public:
    Form5();

protected:
    bool admits(int lesson) override;
    bool begin(int lesson) override;
    void offer(int entry) override;
    void saved(int lesson) override;

private:
    void nameChosen();

    // The wordlist as its files hold it.
    QStringList fileWords;
    QStringList fileDefinitions;
};
