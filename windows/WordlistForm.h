#pragma once

#include "FormWindow.h"

class DefinitionBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The adder's and the editor's shared shape: a wordlist name, a word and its
// definition, a Next Word button and a Quit button.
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

protected:
    WordlistForm(const char *name, const QString &caption, const QRect &clientArea, const Layout &layout);
};
