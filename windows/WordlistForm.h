#pragma once

#include "AppMessageBox.h"
#include "FormWindow.h"
#include "LessonPair.h"
#include "WordlistSession.h"

#include <QColor>

class DefinitionBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The adder's and the editor's shared shape: a wordlist name, a word and its
// definition, Next Word and a Quit button. What the buttons and the name box
// do is the session's to say; the window passes on what the user does.
class WordlistForm : public FormWindow
{
public:
    // Where the controls stand, and what differs between the adder and the editor.
    struct Layout
    {
        QRect label2, text1, label3, text2, label4, text3, command1, command2;
        qreal boxPoints;
        QString quitCaption;
        QString sampleDefinition;
        QColor wordLabelBackground;
    };

    ~WordlistForm() override;

    const WordlistSession &session() const { return flow; }

protected:
    WordlistForm(const char *name, const QString &caption, const QRect &clientArea, const Layout &layout,
                 WordlistSession::Kind kind);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Command1_Click();
    void nameLeft();
    void follow(const WordlistSession::Reply &reply);
    void showEntryNumber();

    QLabel *Label2;
    QLineEdit *Text1;
    QLabel *Label3;
    QLineEdit *Text2;
    QLabel *Label4;
    DefinitionBox *Text3;
    QPushButton *Command1;
    QPushButton *Command2;

    LessonPair files;
    WordlistSession flow;
    AppMessageBox message;
};
