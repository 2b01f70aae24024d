#include "Form5.h"

#include "DefinitionBox.h"
#include "LessonPair.h"
#include "Messages.h"
#include "Twips.h"
#include "WordlistName.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

WordlistForm::Layout placement()
{
    return {twips(480, 1320, 1455, 375),  twips(3480, 1320, 2655, 420),
            twips(480, 1920, 1455, 375),  twips(3480, 1920, 2655, 420),
            twips(480, 2520, 1455, 375),  twips(2640, 2520, 3615, 2175),
            twips(480, 3720, 1455, 375),  twips(480, 4320, 1455, 375),
            12,
            QStringLiteral("Quit Editor"),
            QStringLiteral("A word formed from the initial letters of a name or by combining initial letters "
                           "or parts of a series of words.\n")};
}

} // namespace

Form5::Form5()
    : WordlistForm("Form5", QStringLiteral("Edit Existing Wordlists"), twips(1710, 1800, 6690, 5895), placement())
{
    QPalette palette = Label3->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    Label3->setPalette(palette);

    connect(Text1, &QLineEdit::editingFinished, this, &Form5::nameChosen);
}

void Form5::nameChosen()
{
    // Left for Next Word, the name is that click's to show: loading it now
    // would have the click take the first entry unseen.
    if (QApplication::focusWidget() == Command1)
        return;
    // Leaving the box quietly: a name of no wordlist is told at Next Word.
    const int lesson = WordlistName::lessonNumber(Text1->text().toStdString());
    if (lesson && lesson != this->lesson() && LessonPair::exists(lesson)) {
        restart(lesson);
        begin(lesson);
    }
}

bool Form5::admits(int lesson)
{
    if (LessonPair::exists(lesson))
        return true;
    message.show(QString::fromLatin1(Messages::noWordlist));
    return false;
}

bool Form5::begin(int lesson)
{
    // The click that names a wordlist shows its first entry, taking nothing.
    LessonPair::read(lesson, fileWords, fileDefinitions);
    offer(0);
    return true;
}

void Form5::offer(int entry)
{
    Text2->setText(fileWords.value(entry));
    Text3->setPlainText(fileDefinitions.value(entry));
}

void Form5::saved(int lesson)
{
    // Round again from the first entry of what was just written.
    restart(lesson);
    begin(lesson);
}
