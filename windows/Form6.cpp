/*
 * Deletes a wordlist by the name typed in its box. The Delete button passes the name to a
 * WordlistRemover working on a LessonPair, and follow() acts out each reply with message boxes.
 * Quit only hides the window.
 */
#include "Form6.h"

#include "Controls.h"
#include "Twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// files is declared before remover, so it exists by the time remover is given it.
Form6::Form6()
    : FormWindow("Form6", QStringLiteral("Delete Wordlists"), twips(1770, 2010, 6690, 4815)), message(this),
      remover(files)
{
    dropTaskbarButton();

    Label2 = Controls::label(this, "Label2", QStringLiteral("Wordlist Name"), twips(840, 1320, 1455, 375));
    Label2->setFont(Controls::sansSerif(8.25, true));
    Text1 = Controls::lineEdit(this, "Text1", QStringLiteral("Wordlist1"), twips(3240, 1320, 2535, 375));
    Text1->setAccessibleName(QStringLiteral("Wordlist name"));
    Command1 = Controls::button(this, "Command1", QStringLiteral("Delete Wordlist"), twips(2160, 2040, 1695, 495));
    Command2 = Controls::button(this, "Command2", QStringLiteral("Quit Remover"), twips(2160, 2760, 1695, 495));

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();

    // Quit keeps the name typed for the next show; the close box discards it.
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
}

void Form6::Command1_Click()
{
    follow(remover.deleteClicked(Text1->text().toStdString()));
}

// A reply may carry a message, a question or both, and the message shows first. Each Yes or No
// goes back to the remover, and its reply is followed in turn until one asks nothing.
void Form6::follow(const WordlistRemover::Reply &reply)
{
    if (!reply.message.empty())
        message.show(reply.message);
    if (!reply.question.empty())
        follow(remover.answer(message.ask(QString::fromStdString(reply.question))));
}
