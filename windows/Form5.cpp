/*
 * Builds the editor window like the adder, but with its own rectangles, a size of 12, the Quit
 * Editor caption and QColor(192, 192, 192), under the Editor session kind. Unlike the adder, it
 * does not call dropTaskbarButton.
 */
#include "Form5.h"

#include "Twips.h"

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
                           "or parts of a series of words.\n"),
            QColor(192, 192, 192)};
}

} // namespace

Form5::Form5()
    : WordlistForm("Form5", QStringLiteral("Edit Existing Wordlists"), twips(1710, 1800, 6690, 5895), placement(),
                   WordlistSession::Kind::Editor)
{
}
