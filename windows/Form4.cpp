/*
 * Builds the adder window by handing WordlistForm a fixed placement of eight rectangles, a size of
 * 9.75, the Quit Adder caption, a sample definition and an invalid QColor, under the Adder session
 * kind.
 */
#include "Form4.h"

#include "Twips.h"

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
                           "or parts of a series of words.\n"),
            QColor()};
}

} // namespace

Form4::Form4()
    : WordlistForm("Form4", QStringLiteral("Add New Wordlist"), twips(1800, 1890, 6690, 5940), placement(),
                   WordlistSession::Kind::Adder)
{
    dropTaskbarButton();
}
