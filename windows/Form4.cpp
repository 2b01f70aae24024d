#include "Form4.h"

#include "DefinitionBox.h"
#include "LessonPair.h"
#include "LessonTable.h"
#include "Twips.h"

#include <QLineEdit>

namespace {

WordlistForm::Layout placement()
{
    return {twips(480, 1680, 1575, 375),  twips(3480, 1680, 2655, 375),
            twips(480, 2280, 1575, 375),  twips(3480, 2280, 2655, 375),
            twips(480, 3000, 1575, 375),  twips(3480, 3000, 2655, 1455),
            twips(480, 3600, 1575, 375),  twips(480, 4200, 1575, 375),
            9.75,
            QStringLiteral("Quit Adder"),
            QStringLiteral("A word formed from the initial letters of a name or by combing initial letters "
                           "or parts of a series of words.\n")};
}

} // namespace

Form4::Form4() : WordlistForm("Form4", QStringLiteral("Add New Wordlist"), twips(1800, 1890, 6690, 5940), placement())
{
    dropTaskbarButton();
}

bool Form4::admits(int lesson)
{
    // The adder never overwrites: a lesson with either file belongs to the editor.
    if (!LessonPair::exists(lesson))
        return true;
    message.show(QString::fromStdString(LessonTable::caption(lesson))
                 + QStringLiteral(" already exists. Please type another wordlist name."));
    return false;
}

bool Form4::begin(int)
{
    // What is in the boxes is the first entry.
    return false;
}

void Form4::offer(int)
{
    Text2->clear();
    Text3->clear();
}
