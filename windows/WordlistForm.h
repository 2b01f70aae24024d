#pragma once

#include "AppMessageBox.h"
#include "FormWindow.h"

#include <QStringList>

class DefinitionBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The adder's and the editor's shared shape and flow: a wordlist name, a
// word and its definition, Next Word to take them as the next of ten
// entries, and a Quit button. The tenth entry writes the wordlist.
class WordlistForm : public FormWindow
{
public:
    QLabel *Label2;
    QLineEdit *Text1;
    QLabel *Label3;
    QLineEdit *Text2;
    QLabel *Label4;
    DefinitionBox *Text3;
    QPushButton *Command1;
    QPushButton *Command2;

    // Where the controls stand, the boxes' font size and the two texts
    // that differ between the adder and the editor.
    struct Layout
    {
        QRect label2, text1, label3, text2, label4, text3, command1, command2;
        qreal boxPoints;
        QString quitCaption;
        QString sampleDefinition;
    };

    static const int entryCount = 10;

    // The words and definitions taken so far for the wordlist being made.
    const QStringList &wordsTaken() const { return words; }
    const QStringList &definitionsTaken() const { return definitions; }

protected:
    WordlistForm(const char *name, const QString &caption, const QRect &clientArea, const Layout &layout);

    // Whether the lesson may take entries now; when not, says why.
    virtual bool admits(int lesson) = 0;
    // A wordlist newly named: true when the click ends at showing it.
    virtual bool begin(int lesson) = 0;
    // Fills the boxes for entry k (from 0).
    virtual void offer(int entry) = 0;
    // After the wordlist was written: the count starts again.
    virtual void saved(int lesson);

    // Starts the count again for the lesson, 0 for none.
    void restart(int lesson);
    // The lesson the entries are for, 0 before the first.
    int lesson() const { return current; }

    AppMessageBox message;

private:
    void Command1_Click();
    // What to take from a box: line breaks at the end dropped, each run of
    // them inside turned into one blank.
    static QString entryText(QString text);
    void showEntryNumber(int entry);

    int current = 0;
    QStringList words;
    QStringList definitions;
};
