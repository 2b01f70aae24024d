/*
 * Shows the help window: an orange title, the instructions split over two orange labels, and an OK
 * button that hides the window. orangeLabel takes the common bordered label from Controls, makes
 * it transparent and colours its text orange. The window's bold 9.75-point font carries over to
 * every child that does not set a font of its own.
 */
#include "Form7.h"

#include "Controls.h"
#include "Twips.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The instructions are split between this text and closingText, one per label. Each label wraps
// its part at word boundaries and cuts off at the bottom whatever does not fit its rectangle.
const char helpText[] =
    "To use Larkspan, first all you need to do to begin is click on the wordlist of your choice in the Listbox.  "
    "This will start the quiz program.  It will display the first word.  "
    "Type in the word in the blank and press enter or click OK.  This will take you to the next word.  "
    "After you are done with the 10 words in the list.  It will automatically send you to the next lesson.  "
    "If you do not want to do that lesson click on the lesson of your choice.  "
    "You may start a new lesson at anytime. You do not have to wait till the lesson is done to start a new one.  "
    "To add wordlists, go to wordlists in the menu bar, and then add it will tell you to type in the wordlist name "
    "and then the first word, and its definition.  Then click Next Word, do that 10 times for the 10 words.  "
    "Then you have your new wordlist.  "
    "For editing wordlist go to Edit in the menu bar under wordlist then do like the add wordlist.  "
    "Then to delete a wordlist go to Wordlist in the menu bar and then Delete. ";

const char closingText[] =
    "Then type in the wordlist name and press Delete Wordlist.  This will delete the wordlist.  "
    "Any other questions about this program or comments.  Please Send Email To "
    "larkspan@tolvarre.example";

// Orange letters straight on the background picture, inside the usual border.
QLabel *orangeLabel(QWidget *parent, const char *name, const char *text, const QRect &geometry)
{
    QLabel *label = Controls::label(parent, name, QString::fromUtf8(text), geometry);
    // Without auto-fill the label paints no background of its own, so whatever lies behind it
    // shows through, while the border from Controls::label stays.
    label->setAutoFillBackground(false);
    QPalette palette = label->palette();
    // QLabel draws its text in the palette's WindowText colour, so only the letters turn orange.
    palette.setColor(QPalette::WindowText, QColor(255, 128, 0));
    label->setPalette(palette);
    return label;
}

} // namespace

Form7::Form7() : FormWindow("Form7", QStringLiteral("How to Use Larkspan"), twips(930, 1560, 8190, 6540))
{
    dropTaskbarButton();
    setFont(Controls::sansSerif(9.75, true));

    Label1 = orangeLabel(this, "Label1", "How to Use Larkspan???", twips(240, 120, 7695, 495));
    // Only the title overrides the window font, at a larger size; the other labels and the button
    // keep the inherited bold 9.75 points.
    Label1->setFont(Controls::sansSerif(13.5, true));
    Label2 = orangeLabel(this, "Label2", helpText, twips(480, 840, 7215, 3615));
    Label3 = orangeLabel(this, "Label3", closingText, twips(480, 4440, 7215, 975));
    Command1 = Controls::button(this, "Command1", QStringLiteral("OK"), twips(3360, 5760, 1815, 375));

    // The button is the one control that takes the focus, so Enter and
    // Space always press it.
    Command1->setFocus();
    // OK only hides the window rather than closing or deleting it, so the same window and its
    // labels can be shown again later.
    connect(Command1, &QPushButton::clicked, this, &QWidget::hide);
}
