#pragma once

#include "AppMessageBox.h"
#include "FormWindow.h"
#include "LessonPair.h"
#include "WordlistRemover.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The wordlist remover: deletes a wordlist's pair of files by its name.
class Form6 : public FormWindow
{
public:
    Form6();

private:
    void Command1_Click();
    void follow(const WordlistRemover::Reply &reply);

    QLabel *Label2;
    QLineEdit *Text1;
    QPushButton *Command1;
    QPushButton *Command2;

    LessonPair files;
    AppMessageBox message;
    WordlistRemover remover;
};
