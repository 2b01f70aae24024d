/*
 * Checks that the program's windows show their fixed texts whole under the font that stands in for
 * the original. standInFontIsClose pins the screen at 96 dots per inch and checks which family and
 * pixel size the 8.25-point font resolves to, since every size the other checks meet follows from
 * those two. everyFixedTextFits drives a MainWindow into each of its top-level forms with the
 * widest texts the drill writes, then measures every non-empty label, button and line edit against
 * the room its style leaves. labelsShowTheirFirstLines checks that a label too short for its text
 * shows the text's top lines, as a taller label would. textRoom, showsWhole and fault are shared
 * by these checks.
 */
#include "Controls.h"
#include "LessonFolder.h"
#include "MainWindow.h"
#include "Twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QtTest>

namespace {

// Whether a single-line box shows its whole text: if it does not, moving
// the cursor from the end to the start scrolls the text.
bool showsWhole(QLineEdit *box)
{
    // Each grab renders the box before its cursor rectangle is read, once at the end of the text
    // and once at its start.
    box->setCursorPosition(box->text().size());
    box->grab();
    const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(0);
    box->grab();
    const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // When nothing scrolled, the cursor travels exactly the text's advance, say 60 pixels for a
    // 60-pixel text; a box that scrolled to show the end gives a different distance, so the check
    // fails.
    return end - start == box->fontMetrics().horizontalAdvance(box->text());
}

// Where a label lays out its text: inside its frame and margin, and with a
// negative indent half an "x" in from each side it is aligned to.
QRect textRoom(const QLabel *label)
{
    // Mirrors how QLabel finds room for its text: the contents rectangle, then the label's margin
    // on all four sides.
    QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(), label->margin(),
                                                               label->margin()));
    int indent = label->indent();
    // A negative indent on a framed label turns into half an "x" less the margin; an "x" 6 pixels
    // wide with no margin gives 3.
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    // The indent is taken off only the sides named in the alignment: left and top for AlignLeft |
    // AlignTop, leaving right and bottom as they were.
    if (indent > 0) {
        const Qt::Alignment align = label->alignment();
        room.adjust(align & Qt::AlignLeft ? indent : 0, align & Qt::AlignTop ? indent : 0,
                    align & Qt::AlignRight ? -indent : 0, align & Qt::AlignBottom ? -indent : 0);
    }
    return room;
}

// The failure names the window and the control, at most 40 characters of the text, and the family
// asked for beside the one it resolved to, so a font fallback is visible in the message.
QString fault(const QWidget *control, const QString &text)
{
    return control->window()->objectName() + "." + control->objectName() + " cuts \"" + text.left(40) + "\" ("
        + control->font().family() + " resolved as " + QFontInfo(control->font()).family() + ")";
}

} // namespace

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void standInFontIsClose();
    void everyFixedTextFits();
    void labelsShowTheirFirstLines();
};

void TestControls::standInFontIsClose()
{
    // Sizes are worked out at 96 dots per inch, 15 twips to the pixel.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
    // The families accepted as near enough to the original face in metrics.
    const QStringList close{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Arial"};
    for (bool bold : {false, true}) {
        // At 96 dots per inch, 8.25 points is 8.25 × 96 / 72 = 11 pixels, the size the resolved
        // font must have.
        const QFontInfo resolved(Controls::sansSerif(8.25, bold));
        QVERIFY2(close.contains(resolved.family()),
                 qPrintable(resolved.family() + " stands in; is fonts-liberation2 installed?"));
        QCOMPARE(resolved.pixelSize(), 11);
        QCOMPARE(resolved.bold(), bold);
    }
}

void TestControls::everyFixedTextFits()
{
    LessonFolder folder;
    MainWindow w;
    // The widest texts the drill writes into the main window.
    w.form.setText3("100 out of 10");
    w.form.setLabel7("Wordlist 30");
    // Each of the four items opens another form, so it is among the visible windows measured
    // below.
    for (const char *item : {"add", "edit", "delete", "how"})
        w.item(item)->trigger();
    // Sets the lesson to "30" before the hint is clicked, so the hint opens for the last lesson.
    w.form.state().lesson = "30";
    w.clickHint();

    QStringList windows;
    // Only visible windows are measured; their names are kept so the end of the test fails if a
    // form never opened.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        windows << window->objectName();
        for (auto *label : window->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            const QRect room = textRoom(label);
            // Word wrap is added to the flags whenever the label wraps, so the measured rectangle
            // breaks lines the way the label does.
            const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect needed = label->fontMetrics().boundingRect(room, flags, label->text());
            // The text must not spill past any side of its room.
            QVERIFY2(room.contains(needed), qPrintable(fault(label, label->text())));
        }
        for (auto *button : window->findChildren<QPushButton *>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            // The style's rectangle for the button's contents, inside its bevel.
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // With TextShowMnemonic an "&" marker is not counted as a shown character.
            const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                     qPrintable(fault(button, button->text())));
        }
        for (auto *box : window->findChildren<QLineEdit *>()) {
            // Empty boxes have nothing that could be cut.
            if (box->text().isEmpty())
                continue;
            QVERIFY2(showsWhole(box), qPrintable(fault(box, box->text())));
        }
    }
    windows.sort();
    QCOMPARE(windows, QStringList({"Form1", "Form2", "Form4", "Form5", "Form6", "Form7"}));
}

void TestControls::labelsShowTheirFirstLines()
{
    const QString text("one two three four five six seven eight nine ten eleven twelve");
    QWidget window;
    // At 15 twips to the pixel, 1215 by 255 twips is 81 by 17 pixels; the "whole" label below is
    // 81 by 100 pixels, the same width.
    QLabel *cut = Controls::label(&window, "cut", text, twips(0, 0, 1215, 255));
    QLabel *whole = Controls::label(&window, "whole", text, twips(1500, 0, 1215, 1500));
    window.show();
    // The short label really is too small for its text, or the comparison below would prove
    // nothing.
    QVERIFY(!textRoom(cut).contains(
        cut->fontMetrics().boundingRect(textRoom(cut), int(cut->alignment()) | Qt::TextWordWrap, text)));

    // The short label is the tall one cut off at its bottom border.
    const QImage shown = cut->grab().toImage();
    const QImage full = whole->grab().toImage();
    // Every row but the last, where the short label draws its bottom border.
    const QRect above(0, 0, cut->width(), cut->height() - 1);
    QCOMPARE(shown.copy(above), full.copy(above));
    // And that is text, not an empty label.
    const QRect inside = cut->contentsRect();
    // Any pixel differing from the inside top-left one counts as ink.
    bool ink = false;
    for (int y = inside.top(); y <= inside.bottom() && !ink; ++y)
        for (int x = inside.left(); x <= inside.right() && !ink; ++x)
            ink = shown.pixel(x, y) != shown.pixel(inside.topLeft());
    QVERIFY(ink);
}

// Widgets need a full application object, unlike the appless tests.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
