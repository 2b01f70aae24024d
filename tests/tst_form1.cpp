/*
 * Drives the lesson form through Qt Test. Each slot builds its own MainWindow, usually over a
 * LessonFolder of lesson files, with a ModalWatcher that records the message boxes the form
 * raises, and then acts through simulated keys, mouse and window events. The early slots pin
 * layout, fonts, accessible names and tab order against rectangles given in twips. The middle
 * slots follow answering, scoring and the move to the next lesson. The last slots check when the
 * lesson list does and does not load a lesson, counting loads by the message an empty folder
 * gives, with the watcher read after each step.
 */
#include "LessonFolder.h"
#include "MainWindow.h"
#include "ModalWatcher.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStringDecoder>
#include <QtTest>

#include <utility>

namespace {

// Converts a rectangle given in twips to pixels at 15 twips per pixel, truncating each value
// separately; for example (120, 1800, 6975, 2415) becomes QRect(8, 120, 465, 161).
QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

// Each private slot is one Qt Test case, and each slot with a _data twin runs once per row that
// the twin adds; every case creates a fresh window, so no state carries from one case to the next.
class TestForm1 : public QObject
{
    Q_OBJECT

private slots:
    void windowAndStart();
    void controls_data();
    void controls();
    void tabOrder();
    void roadOfOneLesson();
    void wrongTwiceWithOkAndKeypadEnter();
    void messageBoxLooksRight();
    void enterOnlyJudgesInTheAnswerBox();
    void carriageReturnJudges_data();
    void carriageReturnJudges();
    void awkwardDefinitionsAnsweredRight_data();
    void awkwardDefinitionsAnsweredRight();
    void editedDefinitionBoxGivesWhatItShows();
    void listKeys_data();
    void listKeys();
    void listMouse_data();
    void listMouse();
    void listDragChoosesOnceAtRelease();
    void listPressHeldAndNudged_data();
    void listPressHeldAndNudged();
    void listPressEndedElsewhere_data();
    void listPressEndedElsewhere();
    void listFocusAndActivationLoadNothing();
    void nothingRunsOnShowOrResize();
};

// Checks the fresh window before any lesson is chosen: title, size and screen position, thirty
// unsorted and unselected list rows named Wordlist 1 to 30, empty boxes and label, font and icon.
void TestForm1::windowAndStart()
{
    MainWindow w;
    // The exact comparison includes the trailing space after the name.
    QCOMPARE(w.form.windowTitle(), QString("Larkspan "));
    QCOMPARE(w.form.centralWidget()->size(), QSize(480, 417));
    QCOMPARE(w.form.centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(99, 118));
    QCOMPARE(w.List1->count(), 30);
    // Rows are zero-based and names are one-based, so row i reads "Wordlist i+1"; row 0 is
    // "Wordlist 1".
    for (int i = 0; i < 30; ++i)
        QCOMPARE(w.List1->item(i)->text(), QString("Wordlist %1").arg(i + 1));
    QVERIFY(w.List1->selectedItems().isEmpty());
    QVERIFY(!w.List1->isSortingEnabled());
    QVERIFY(w.Text1->exactText().isEmpty() && w.Text2->text().isEmpty() && w.Text3->text().isEmpty());
    QVERIFY(w.Label7->text().isEmpty());
    // Forty thousand characters is more than a QLineEdit accepts by default (its maxLength is
    // 32767), so the round trip through text2() only passes if the answer box lets the longer text
    // through uncut.
    const QString longAnswer(40000, 'x');
    w.Text2->setText(longAnswer);
    QCOMPARE(w.form.text2(), longAnswer.toStdString());
    // Clears the box again so the long text leaves no trace in the checks that follow.
    w.Text2->clear();
    QCOMPARE(w.form.font().family(), QString("MS Sans Serif"));
    QCOMPARE(w.form.font().pointSizeF(), 8.25);
    QVERIFY(!w.form.windowIcon().isNull());
}

// One row per named control, giving its expected pixel geometry from twips, point size, boldness,
// caption and accessible name; an empty accessible name means the control must have none.
void TestForm1::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("List1") << "List1" << twipsRect(3360, 360, 2055, 450) << 8.25 << false << "" << "Lesson list";
    QTest::newRow("Label1") << "Label1" << twipsRect(1440, 360, 1815, 450) << 9.75 << true << "Select Lesson" << "";
    QTest::newRow("Text1") << "Text1" << twipsRect(120, 1800, 6975, 2415) << 12.0 << false << "" << "Definition";
    QTest::newRow("Text2") << "Text2" << twipsRect(2640, 4800, 2175, 420) << 12.0 << false << "" << "Answer";
    QTest::newRow("Command1") << "Command1" << twipsRect(3120, 5280, 1215, 495) << 8.25 << false << "Ok" << "Ok";
    QTest::newRow("Label2") << "Label2" << twipsRect(2760, 4440, 1935, 255) << 8.25 << false << "Type the Word Below:" << "";
    QTest::newRow("Label3") << "Label3" << twipsRect(2400, 1440, 2295, 255) << 8.25 << false << "Definition" << "";
    QTest::newRow("Label4") << "Label4" << twipsRect(5520, 4800, 1455, 255) << 8.25 << false << "Score" << "";
    QTest::newRow("Text3") << "Text3" << twipsRect(5640, 5160, 1215, 375) << 9.75 << false << "" << "Score";
    QTest::newRow("Picture1") << "Picture1" << twipsRect(120, 360, 495, 375) << 8.25 << false << "" << "Hint";
    QTest::newRow("Label5") << "Label5" << twipsRect(1560, 0, 3735, 255) << 8.25 << false << "Click on the Lesson in the Listbox" << "";
    QTest::newRow("Label6") << "Label6" << twipsRect(120, 840, 495, 255) << 8.25 << false << "Hint" << "";
    QTest::newRow("Label7") << "Label7" << twipsRect(2760, 960, 1575, 375) << 9.75 << false << "" << "";
}

// Looks the control up by object name, so a renamed widget fails at the QVERIFY rather than
// crashing later.
void TestForm1::controls()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QString, text);
    QFETCH(QString, accessibleName);
    MainWindow w;
    auto *control = w.form.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->font().family(), QString("MS Sans Serif"));
    QCOMPARE(control->font().pointSizeF(), points);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(control->accessibleName(), accessibleName);
    // The caption column is compared only for labels and push buttons; for list and edit boxes
    // only geometry, font and accessible name are checked.
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->frameShadow(), QFrame::Plain);
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(label->wordWrap() && label->autoFillBackground());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        // Ok must not be the default button, so Enter pressed elsewhere in the window is not
        // turned into a click on it.
        QVERIFY(!button->isDefault());
    }
}

// Walks the focus chain once round from List1, keeping the widgets that take Tab focus, are
// visible and belong to this window, and compares the order with the expected one.
void TestForm1::tabOrder()
{
    MainWindow w;
    QStringList order;
    QWidget *start = w.form.findChild<QWidget *>("List1");
    QWidget *next = start;
    // The focus chain is circular, so the walk ends when it comes back to List1.
    do {
        if (next->focusPolicy() & Qt::TabFocus && next->isVisible() && next->window() == &w.form)
            order << next->objectName();
        next = next->nextInFocusChain();
    } while (next != start);
    // Widgets without an object name, such as inner parts of compound widgets, are dropped before
    // the comparison.
    order.removeAll(QString());
    QCOMPARE(order, QStringList({"List1", "Text1", "Text2", "Command1", "Text3", "Picture1"}));
    // Only the centering bit is masked out, so any vertical alignment flag set alongside it does
    // not fail the check.
    QCOMPARE(w.form.findChild<QLineEdit *>("Text2")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(w.form.findChild<QLineEdit *>("Text3")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

// Follows one lesson from choice to completion: lessons 3 and 4 exist, row 2 is clicked, all ten
// questions are answered right, and the form moves on to lesson 4.
void TestForm1::roadOfOneLesson()
{
    LessonFolder folder;
    folder.writeLesson(3, "c");
    folder.writeLesson(4, "e");
    MainWindow w;
    ModalWatcher boxes;

    // Row 2 is the third row, "Wordlist 3", which is the lesson written as number 3 above.
    w.clickLesson(2);
    QCOMPARE(boxes.take(), QStringList());
    QCOMPARE(w.Label7->text(), QString("Wordlist 3"));
    // A screen reader reads the label as it shows.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.Label7)->text(QAccessible::Name), QString("Wordlist 3"));
    QCOMPARE(w.Text3->text(), QString("0 out of 10"));
    // The definition on show must come from the files written for lesson 3, which is why it
    // carries that lesson's prefix.
    QVERIFY(w.Text1->exactText().startsWith("cd"));

    QStringList asked;
    for (int question = 1; question <= 10; ++question) {
        asked << w.Text1->exactText();
        // Odd questions are answered with Enter and even ones with a click on Ok, so each path is
        // taken five times.
        if (question % 2)
            w.answerWithEnter(w.rightWord());
        else {
            QTest::keyClicks(w.Text2, w.rightWord());
            QTest::mouseClick(w.Command1, Qt::LeftButton);
        }
        // After the tenth answer the next lesson is loaded and the score starts again, so the
        // running "n out of 10" is checked only up to question 9.
        if (question < 10) {
            QCOMPARE(w.Text3->text(), QString("%1 out of 10").arg(question));
            QVERIFY(w.Text2->text().isEmpty());
        }
    }
    // Sorting is textual, so "cd10" falls between "cd1" and "cd2"; the check proves each of the
    // ten definitions was asked exactly once.
    asked.sort();
    QCOMPARE(asked, QStringList({"cd1", "cd10", "cd2", "cd3", "cd4", "cd5", "cd6", "cd7", "cd8", "cd9"}));
    // Ten praises come first, one per right answer, and then the notice of the move to the next
    // lesson.
    QCOMPARE(boxes.take(), QStringList(10, "Good Job!") << "You are now on Wordlist 4");
    QCOMPARE(w.Label7->text(), QString("Wordlist 4"));
    QCOMPARE(w.Text3->text(), QString("0 out of 10"));
    QVERIFY(w.Text1->exactText().startsWith("ed"));
    // The list still highlights the lesson chosen last.
    QCOMPARE(w.List1->selectedItems().value(0)->text(), QString("Wordlist 3"));
}

// A wrong answer leaves the typed text and the definition in place; a second wrong answer on the
// same question names the word, moves on without scoring and clears the answer box.
void TestForm1::wrongTwiceWithOkAndKeypadEnter()
{
    LessonFolder folder;
    folder.writeLesson(1, "a");
    MainWindow w;
    ModalWatcher boxes;
    w.clickLesson(0);
    const QString word = w.rightWord();
    const QString first = w.Text1->exactText();

    QTest::keyClicks(w.Text2, "wrong");
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(boxes.take(), QStringList{"Oops, Not Correct!"});
    QCOMPARE(w.Text2->text(), QString("wrong"));
    QCOMPARE(w.Text1->exactText(), first);

    // Keypad Enter is sent with its keypad modifier, as a real keypad gives it, and must judge
    // just as the Ok button does.
    QTest::keyClick(w.Text2, Qt::Key_Enter, Qt::KeypadModifier);
    // The second miss gives the usual Oops box first and then the box that names the word.
    QCOMPARE(boxes.take(), QStringList({"Oops, Not Correct!", "The word was " + word + " ."}));
    QVERIFY(w.Text1->exactText() != first);
    QCOMPARE(w.Text3->text(), QString("0 out of 10"));
    QVERIFY(w.Text2->text().isEmpty());
}

// Uses a lesson whose word starts with rich-text markup and checks every box raised: title, no
// icon, a single OK button and plain text format.
void TestForm1::messageBoxLooksRight()
{
    LessonFolder folder;
    folder.writeLesson(1, "<b>x</b>");
    MainWindow w;
    ModalWatcher boxes;
    w.clickLesson(0);
    const QString word = w.rightWord();
    QVERIFY(word.startsWith("<b>x</b>w"));

    w.answerWithEnter("wrong");
    // An empty answer counts as a miss like any other, so this second miss also reveals the word.
    w.answerWithEnter(QString());
    QCOMPARE(boxes.texts(), QStringList({"Oops, Not Correct!", "Oops, Not Correct!", "The word was " + word + " ."}));
    // A word that reads as markup shows as typed.
    for (const ModalWatcher::Seen &box : std::as_const(boxes.seen)) {
        QCOMPARE(box.title, QString("larkspan"));
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{"OK"});
        QVERIFY(box.plain);
    }
}

// Return in the definition box inserts a line break, and Return in the score box does nothing;
// neither one raises a box.
void TestForm1::enterOnlyJudgesInTheAnswerBox()
{
    MainWindow w;
    ModalWatcher boxes;
    w.Text1->setFocus();
    QTest::keyClicks(w.Text1, "one");
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QTest::keyClicks(w.Text1, "two");
    QCOMPARE(w.Text1->exactText(), QString("one\ntwo"));
    QTest::keyClicks(w.Text3, "typed");
    QTest::keyClick(w.Text3, Qt::Key_Return);
    QCOMPARE(w.Text3->text(), QString("typed"));
    // Lets any queued event run before checking for no boxes, so a box posted late would still be
    // caught.
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());

    // With the definition box edited to nothing on the list, Enter in the answer box still judges.
    w.answerWithEnter("x");
    // The definition box now holds "one\ntwo", which matches no definition in the empty folder, so
    // the form reports the word missing and keeps the typed answer.
    QCOMPARE(boxes.take(), QStringList{"That word isnt even on the list!"});
    QCOMPARE(w.Text2->text(), QString("x"));
}

// Rows pair a key and modifiers with the text the event carries, and say whether the pair should
// judge the answer.
void TestForm1::carriageReturnJudges_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("judged");
    // Each key with the text an X server gives it.
    const Qt::KeyboardModifiers none, shift(Qt::ShiftModifier), alt(Qt::AltModifier), ctrl(Qt::ControlModifier),
        meta(Qt::MetaModifier), keypad(Qt::KeypadModifier);
    // Plain, shifted and keypad Enter all carry a carriage return and all judge.
    QTest::newRow("Return") << Qt::Key_Return << none << "\r" << true;
    QTest::newRow("Shift+Return") << Qt::Key_Return << shift << "\r" << true;
    QTest::newRow("keypad Enter") << Qt::Key_Enter << keypad << "\r" << true;
    QTest::newRow("Shift+keypad Enter") << Qt::Key_Enter << (keypad | shift) << "\r" << true;
    QTest::newRow("Ctrl+M") << Qt::Key_M << ctrl << "\r" << true;
    QTest::newRow("Ctrl+Shift+M") << Qt::Key_M << (ctrl | shift) << "\r" << true;
    // Where the platform leaves the letter in the text, Ctrl+M is still character 13.
    QTest::newRow("Ctrl+M as a letter") << Qt::Key_M << ctrl << "m" << true;
    // With Ctrl held, Return and keypad Enter carry a line feed and must be treated as typing, not
    // as judging.
    QTest::newRow("Ctrl+Return") << Qt::Key_Return << ctrl << "\n" << false;
    QTest::newRow("Ctrl+Shift+Return") << Qt::Key_Return << (ctrl | shift) << "\n" << false;
    QTest::newRow("Ctrl+keypad Enter") << Qt::Key_Enter << (keypad | ctrl) << "\n" << false;
    // System and AltGr combinations, whatever text a platform gives them.
    QTest::newRow("Alt+Return") << Qt::Key_Return << alt << "\r" << false;
    QTest::newRow("Alt+keypad Enter") << Qt::Key_Enter << (keypad | alt) << "\r" << false;
    QTest::newRow("Meta+Return") << Qt::Key_Return << meta << "\r" << false;
    QTest::newRow("Ctrl+Alt+M") << Qt::Key_M << (ctrl | alt) << "\r" << false;
    QTest::newRow("Ctrl+Meta+M") << Qt::Key_M << (ctrl | meta) << "\r" << false;
    QTest::newRow("Ctrl+Alt+Shift+M") << Qt::Key_M << (ctrl | alt | shift) << "\r" << false;
    QTest::newRow("Ctrl+J") << Qt::Key_J << ctrl << "\n" << false;
    QTest::newRow("Ctrl+N") << Qt::Key_N << ctrl << "\x0e" << false;
    QTest::newRow("Alt+M") << Qt::Key_M << alt << "m" << false;
    // A carriage return that comes on an unknown key does not judge, so the decision rests on the
    // key and not on the text alone.
    QTest::newRow("a carriage return on another key") << Qt::Key_unknown << none << "\r" << false;
}

// Loads a lesson, types the right word and then sends one press and release carrying the row's
// exact text, so the platform's own text for the key is stood in for.
void TestForm1::carriageReturnJudges()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, judged);
    LessonFolder folder;
    folder.writeLesson(1, "a");
    MainWindow w;
    ModalWatcher boxes;
    w.clickLesson(0);
    const QString word = w.rightWord();
    w.Text2->setFocus();
    QTest::keyClicks(w.Text2, word);

    QTest::sendKeyEvent(QTest::Press, w.Text2, key, text, modifiers);
    QTest::sendKeyEvent(QTest::Release, w.Text2, key, text, modifiers);
    // When the answer is judged right the score must be 1 and a single praise box shown.
    if (judged) {
        QCOMPARE(boxes.take(), QStringList{"Good Job!"});
        QCOMPARE(w.Text3->text(), QString("1 out of 10"));
    } else {
        // Otherwise no box may appear even after pending events run, and the typed word must still
        // lead the answer box; a character inserted after it is allowed.
        QApplication::processEvents();
        QCOMPARE(boxes.take(), QStringList());
        QVERIFY(w.Text2->text().startsWith(word));
    }
}

// Each definition whose shown text differs from the file gets two more rows, one erasing a typed q
// and one undoing it, making 19 rows from the 4 reshaped and 7 unchanged definitions.
void TestForm1::awkwardDefinitionsAnsweredRight_data()
{
    // Definition k of the lesson is the text of the row followed by k, kept
    // in quotes in the file so that its line breaks stay as they are.
    // touch: the key that takes back a letter typed into the definition box
    // before the answer, none for an untouched box.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QKeySequence>("touch");
    // asGiven: the box shows the text as the file holds it.
    QTest::addColumn<bool>("asGiven");
    // reshaped: the box shows the text otherwise than it was given.
    struct Definition {
        const char *name;
        QByteArray text;
        bool reshaped;
    };
    const Definition definitions[] = {
        {"paragraph separator", "one\u2029two", true},
        {"line separator", "one\u2028two", false},
        {"noncharacter U+FDD0", "one\ufdd0two", true},
        {"leading byte-order mark", "\ufeffone", false},
        {"CR", "one\rtwo", true},
        {"CRLF", "one\r\ntwo", true},
        {"LF", "one\ntwo", false},
        {"NUL", QByteArray("one\0two", 7), false},
        {"no-break space", "one\u00a0two", false},
        {"tab", "one\ttwo", false},
        {"blanks around", " one  two ", false},
    };
    for (const Definition &d : definitions) {
        // An untouched box shows the file's text exactly only when the definition is not reshaped;
        // the touched rows skip that comparison.
        QTest::newRow(d.name) << d.text << QKeySequence() << !d.reshaped;
        if (d.reshaped) {
            QTest::addRow("%s, a letter typed and erased", d.name)
                << d.text << QKeySequence(Qt::Key_Backspace) << false;
            QTest::addRow("%s, a letter typed and undone", d.name)
                << d.text << QKeySequence(Qt::CTRL | Qt::Key_Z) << false;
        }
    }
}

// Writes one lesson whose ten definitions are the row's text followed by 1 to 10, then answers the
// definition shown with its word; for the tab row, "one\ttwo7" is answered with "word7".
void TestForm1::awkwardDefinitionsAnsweredRight()
{
    QFETCH(QByteArray, text);
    QFETCH(QKeySequence, touch);
    QFETCH(bool, asGiven);
    LessonFolder folder;
    QByteArray words, definitions;
    // Each definition is wrapped in double quotes, for example "one\ntwo3" followed by a newline,
    // so the break inside it stays part of the one definition.
    for (int k = 1; k <= 10; ++k) {
        words += "word" + QByteArray::number(k) + "\n";
        definitions += '"' + text + QByteArray::number(k) + "\"\n";
    }
    folder.write("wordlist.txt", words);
    folder.write("definitions.txt", definitions);
    MainWindow w;
    ModalWatcher boxes;
    w.clickLesson(0);

    // The number at the end of the definition on show names its word.
    static const QRegularExpression number(QStringLiteral("\\d+$"));
    // The trailing digits pick the definition's number; for "blanks around" the shown " one  two
    // 3" gives "3".
    const QString k = number.match(w.Text1->exactText()).captured();
    QVERIFY(!k.isEmpty());
    if (asGiven) {
        // Decoded keeping a leading byte-order mark, which QString::fromUtf8 drops.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString given = utf8(text + k.toUtf8());
        QCOMPARE(w.Text1->exactText(), given);
    }
    // Typing q and taking it back edits the box, so the answer must still be judged right after
    // the box's text has been rebuilt by the edit.
    if (!touch.isEmpty()) {
        w.Text1->setFocus();
        QTest::keyClick(w.Text1, Qt::Key_Q);
        QVERIFY(w.Text1->exactText().contains('q'));
        QTest::keySequence(w.Text1, touch);
        QVERIFY(!w.Text1->exactText().contains('q'));
    }
    w.answerWithEnter("word" + k);
    QCOMPARE(boxes.take(), QStringList{"Good Job!"});
    QCOMPARE(w.Text3->text(), QString("1 out of 10"));
}

// The definition box is overwritten by hand with a different definition of the same lesson, and
// the answer is judged against what the box now shows, not against the question first loaded.
void TestForm1::editedDefinitionBoxGivesWhatItShows()
{
    LessonFolder folder;
    QByteArray words, definitions;
    for (int k = 1; k <= 10; ++k) {
        words += "word" + QByteArray::number(k) + "\n";
        definitions += "\"line one\nline " + QByteArray::number(k) + "\"\n";
    }
    folder.write("wordlist.txt", words);
    folder.write("definitions.txt", definitions);
    MainWindow w;
    ModalWatcher boxes;
    w.clickLesson(0);
    const QString other = w.Text1->exactText().endsWith("line 7") ? "8" : "7";

    // The user types another definition of the lesson over the one shown.
    w.Text1->setFocus();
    // Ctrl+A selects everything so the typed text replaces the whole definition, with Return
    // supplying the line break the file's definitions carry.
    QTest::keyClick(w.Text1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w.Text1, "line one");
    QTest::keyClick(w.Text1, Qt::Key_Return);
    QTest::keyClicks(w.Text1, "line " + other);
    w.answerWithEnter("word" + other);
    QCOMPARE(boxes.take(), QStringList{"Good Job!"});

    // The next question with a letter added is on the list no more.
    w.Text1->setFocus();
    // Ctrl+End puts the cursor after the last character, so the x makes the new question match no
    // definition at all.
    QTest::keyClick(w.Text1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.Text1, "x");
    w.answerWithEnter("word");
    QCOMPARE(boxes.take(), QStringList{"That word isnt even on the list!"});
}

namespace {

// In an empty folder every load of a lesson says its word file is missing.
int loads(const QStringList &messages)
{
    // Counts matching messages, so two loads in one step give 2.
    return messages.count("Sorry No Such Wordlist.");
}

} // namespace

// Each row clicks a row first, or only focuses the list, then presses one key and says how many
// lessons load and which row ends up highlighted.
void TestForm1::listKeys_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<int>("row");
    // chosen: the row clicked first, -1 for none. row: the row highlighted
    // and loaded afterwards, -1 for any row but the one chosen.
    const Qt::KeyboardModifiers none, ctrl(Qt::ControlModifier);
    QTest::newRow("Down") << 4 << Qt::Key_Down << none << 1 << 5;
    QTest::newRow("Up") << 4 << Qt::Key_Up << none << 1 << 3;
    QTest::newRow("Home") << 4 << Qt::Key_Home << none << 1 << 0;
    QTest::newRow("End") << 4 << Qt::Key_End << none << 1 << 29;
    // How far a page moves depends on the list's visible height, so paging rows only require that
    // the highlight moved off the chosen row.
    QTest::newRow("Page Down") << 4 << Qt::Key_PageDown << none << 1 << -1;
    QTest::newRow("Page Up") << 4 << Qt::Key_PageUp << none << 1 << -1;
    QTest::newRow("a letter") << 4 << Qt::Key_W << none << 1 << 5;
    QTest::newRow("Ctrl+Space on the highlight") << 4 << Qt::Key_Space << ctrl << 1 << 4;
    QTest::newRow("Down before any choice") << -1 << Qt::Key_Down << none << 1 << 0;
    QTest::newRow("End before any choice") << -1 << Qt::Key_End << none << 1 << 29;
    QTest::newRow("Space before any choice") << -1 << Qt::Key_Space << none << 1 << 0;
    // Down on the last row has nowhere to go, so nothing loads and row 29 stays highlighted.
    QTest::newRow("Down on the last item") << 29 << Qt::Key_Down << none << 0 << 29;
    QTest::newRow("Space on the highlight") << 4 << Qt::Key_Space << none << 0 << 4;
    QTest::newRow("Enter") << 4 << Qt::Key_Return << none << 0 << 4;
    QTest::newRow("keypad Enter") << 4 << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0 << 4;
    // Row -2 marks the case where nothing may be selected and the lesson label must stay empty.
    QTest::newRow("Enter before any choice") << -1 << Qt::Key_Return << none << 0 << -2;
}

// Loads happen in an empty folder, so each one is seen as one "Sorry No Such Wordlist." box.
void TestForm1::listKeys()
{
    QFETCH(int, chosen);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, loaded);
    QFETCH(int, row);
    LessonFolder folder;
    MainWindow w;
    ModalWatcher boxes;
    if (chosen >= 0)
        w.clickLesson(chosen);
    else
        w.List1->setFocus(Qt::TabFocusReason);
    // Focusing the list by Tab must load nothing; only the click loads.
    QCOMPARE(loads(boxes.take()), chosen >= 0 ? 1 : 0);

    QTest::keyClick(w.List1, key, modifiers);
    // Lets any queued selection or load finish before the boxes are counted.
    QApplication::processEvents();
    QCOMPARE(loads(boxes.take()), loaded);
    const QList<QListWidgetItem *> selected = w.List1->selectedItems();
    if (row == -2) {
        QVERIFY(selected.isEmpty());
        QVERIFY(w.Label7->text().isEmpty());
        return;
    }
    QCOMPARE(selected.size(), 1);
    if (row >= 0)
        QCOMPARE(w.List1->row(selected.first()), row);
    else
        QVERIFY(w.List1->row(selected.first()) != chosen);
    // The highlight marks the lesson loaded last, in view.
    QCOMPARE(w.Label7->text(), selected.first()->text());
    // The highlighted row must lie inside the visible part of the list, so a key that moves far
    // also scrolls to it.
    QVERIFY(w.List1->viewport()->rect().contains(w.List1->visualItemRect(selected.first())));
}

// Each row clicks a row first, or none, then clicks a row with a button and modifiers, and says
// whether that click loads a lesson.
void TestForm1::listMouse_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("row");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("loads");
    // chosen: the row clicked first, -1 for none; row: the row clicked then.
    const Qt::KeyboardModifiers none, ctrl(Qt::ControlModifier), shift(Qt::ShiftModifier);
    QTest::newRow("another item") << 4 << 5 << Qt::LeftButton << none << true;
    QTest::newRow("the highlighted item") << 4 << 4 << Qt::LeftButton << none << true;
    QTest::newRow("Ctrl on another item") << 4 << 5 << Qt::LeftButton << ctrl << true;
    QTest::newRow("Ctrl on the highlighted item") << 4 << 4 << Qt::LeftButton << ctrl << true;
    QTest::newRow("Shift on another item") << 4 << 5 << Qt::LeftButton << shift << true;
    QTest::newRow("right on another item") << 4 << 5 << Qt::RightButton << none << false;
    QTest::newRow("right on the highlighted item") << 4 << 4 << Qt::RightButton << none << false;
    QTest::newRow("right before any choice") << -1 << 5 << Qt::RightButton << none << false;
    QTest::newRow("middle on another item") << 4 << 5 << Qt::MiddleButton << none << false;
    QTest::newRow("middle before any choice") << -1 << 5 << Qt::MiddleButton << none << false;
}

// The bool named loads hides the helper of the same name, so the helper is reached through the
// global scope as ::loads.
void TestForm1::listMouse()
{
    QFETCH(int, chosen);
    QFETCH(int, row);
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, loads);
    LessonFolder folder;
    MainWindow w;
    ModalWatcher boxes;
    if (chosen >= 0)
        w.clickLesson(chosen);
    QCOMPARE(::loads(boxes.take()), chosen >= 0 ? 1 : 0);

    QListWidgetItem *item = w.List1->item(row);
    // Scrolls the target row into view first, because a click on a row out of view would land on
    // another one.
    w.List1->scrollToItem(item);
    QTest::mouseClick(w.List1->viewport(), button, modifiers, w.List1->visualItemRect(item).center());
    QApplication::processEvents();
    QCOMPARE(::loads(boxes.take()), loads ? 1 : 0);
    // When the click loads nothing, the highlight must stay on the earlier choice; with no earlier
    // choice, item(-1) gives a null pointer, and the expected selection and label are then empty.
    QListWidgetItem *highlighted = loads ? item : w.List1->item(chosen);
    QCOMPARE(w.List1->selectedItems(), highlighted ? QList<QListWidgetItem *>{highlighted} : QList<QListWidgetItem *>());
    QCOMPARE(w.Label7->text(), highlighted ? highlighted->text() : QString());
}

// Presses on row 0, drags onto row 1 and then below the list; the highlight follows the pointer,
// but a lesson loads only once, when the button is released.
void TestForm1::listDragChoosesOnceAtRelease()
{
    LessonFolder folder;
    MainWindow w;
    ModalWatcher boxes;
    QWidget *view = w.List1->viewport();
    w.List1->scrollToItem(w.List1->item(0), QAbstractItemView::PositionAtTop);
    const QPoint first = w.List1->visualItemRect(w.List1->item(0)).center();
    // Two pixels under the top of row 1 puts the pointer on that row even when it is only partly
    // in view.
    const QPoint second(first.x(), w.List1->visualItemRect(w.List1->item(1)).top() + 2);
    QVERIFY(view->rect().contains(second));

    QTest::mousePress(view, Qt::LeftButton, {}, first);
    // The move is sent directly with the left button in its held-buttons set, so the view treats
    // it as a drag.
    QMouseEvent move(QEvent::MouseMove, second, view->mapToGlobal(second), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    QCOMPARE(w.List1->selectedItems(), QList<QListWidgetItem *>{w.List1->item(1)});
    // Reads the boxes without taking them, so the count at release covers the whole gesture and
    // proves the single load came at release.
    QCOMPARE(loads(boxes.seen.isEmpty() ? QStringList() : boxes.texts()), 0);
    // Dragged on below the list and held there, it scrolls nothing: the
    // highlight stays on the last row pointed at.
    const QPoint below(second.x(), view->height() + 10);
    QTest::mouseMove(view, below);
    QTest::qWait(300);
    // The scroll bar still at 0 shows that holding below the list did not scroll it.
    QCOMPARE(w.List1->verticalScrollBar()->value(), 0);
    QTest::mouseRelease(view, Qt::LeftButton, {}, below);
    QCOMPARE(loads(boxes.take()), 1);
    QCOMPARE(w.Label7->text(), QString("Wordlist 2"));
}

// Builds 16 rows crossing four hold times with four 3-pixel nudges; the scroll position and the
// pressed row vary with the pair of indices.
void TestForm1::listPressHeldAndNudged_data()
{
    QTest::addColumn<int>("hold");
    QTest::addColumn<QPoint>("nudge");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("shown");
    // hold: milliseconds with the button down; top: the row scrolled to the
    // top of the list; shown: 0 presses the upper visible row, 1 the lower.
    // Every hold meets every direction; the scroll positions and the two
    // rows are spread over them so that each pairing of a scroll position
    // with a row comes twice.
    const int holds[] = {50, 150, 300, 1000};
    const std::pair<const char *, QPoint> nudges[] = {{"left", {-3, 0}}, {"right", {3, 0}}, {"up", {0, -3}}, {"down", {0, 3}}};
    const int tops[] = {0, 1, 14, 28};
    for (int h = 0; h < 4; ++h) {
        for (int d = 0; d < 4; ++d) {
            // For example h = 1, d = 2 gives tops[3] = 28 and shown = 0 ^ 0 = 0, named "150 ms up
            // on Wordlist 29 of 29-30".
            const int top = tops[(h + d) % 4];
            const int shown = (h / 2) ^ (d % 2);
            QTest::addRow("%d ms %s on Wordlist %d of %d-%d", holds[h], nudges[d].first, top + shown + 1, top + 1, top + 2)
                << holds[h] << nudges[d].second << top << shown;
        }
    }
}

// A press, a small nudge, a hold and a release on the same row must load that row exactly once,
// without scrolling the list.
void TestForm1::listPressHeldAndNudged()
{
    QFETCH(int, hold);
    QFETCH(QPoint, nudge);
    QFETCH(int, top);
    QFETCH(int, shown);
    LessonFolder folder;
    MainWindow w;
    ModalWatcher boxes;
    QWidget *view = w.List1->viewport();
    w.List1->scrollToItem(w.List1->item(top), QAbstractItemView::PositionAtTop);
    QListWidgetItem *item = w.List1->item(top + shown);
    // Clipping the row's rectangle to the viewport keeps the press on the visible part of a row
    // that is only partly shown.
    const QRect visible = w.List1->visualItemRect(item) & view->rect();
    const QPoint at = visible.center();
    // Makes sure the nudged point still lies on the same row, so the release happens over the
    // pressed row.
    QCOMPARE(w.List1->itemAt(at + nudge), item);

    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QTest::mouseMove(view, at + nudge);
    QTest::qWait(hold);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at + nudge);
    QApplication::processEvents();
    QCOMPARE(loads(boxes.take()), 1);
    QCOMPARE(w.Label7->text(), item->text());
    QCOMPARE(w.List1->selectedItems(), QList<QListWidgetItem *>{item});
    QCOMPARE(w.List1->verticalScrollBar()->value(), top);
}

namespace {

// The ways a press on the list can end without its release reaching the list: a menu opens,
// another window is activated, the window is hidden and shown again, or another widget grabs the
// mouse.
enum class PressEnd { Menu, OtherWindow, Hidden, Grabbed };

} // namespace

void TestForm1::listPressEndedElsewhere_data()
{
    QTest::addColumn<PressEnd>("end");
    QTest::newRow("Wordlist menu") << PressEnd::Menu;
    QTest::newRow("focus to another window") << PressEnd::OtherWindow;
    QTest::newRow("window hidden") << PressEnd::Hidden;
    QTest::newRow("release grabbed elsewhere") << PressEnd::Grabbed;
}

// After row 4 is chosen, a press on row 3 is ended in one of the PressEnd ways; nothing may load,
// the highlight must return to row 4, and the arrow keys must still work from there.
void TestForm1::listPressEndedElsewhere()
{
    QFETCH(PressEnd, end);
    LessonFolder folder;
    MainWindow w;
    ModalWatcher boxes;
    w.clickLesson(4);
    QCOMPARE(loads(boxes.take()), 1);
    // Back from the message box, as the window system would bring it.
    MainWindow::activate(&w.form);
    QVERIFY(w.List1->hasFocus());
    // Pressed, held and released as the window system delivers them, so that
    // a menu or another window can take the release.
    QWindow *window = w.form.windowHandle();
    QWidget *view = w.List1->viewport();
    const QPoint row3 = w.List1->visualItemRect(w.List1->item(3)).center();
    QCOMPARE(w.List1->itemAt(row3), w.List1->item(3));
    // The press point is mapped from the viewport into the form's coordinates, which are the
    // coordinates the window events use.
    const QPoint at = view->mapTo(&w.form, row3);
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QCOMPARE(w.List1->selectedItems(), QList<QListWidgetItem *>{w.List1->item(3)});

    // Declared before the switch so that no case label jumps past its initialisation, and so that
    // it outlives the case that shows it.
    QWidget other;
    switch (end) {
    case PressEnd::Menu:
        // Alt+W opens the menu named "wordlist"; QTRY_COMPARE waits until that menu is the open
        // popup.
        QTest::keyClick(window, Qt::Key_W, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), w.form.findChild<QMenu *>("wordlist"));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        // Two Escapes are sent, and the check below requires that no popup stays open after them.
        QTest::keyClick(window, Qt::Key_Escape);
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        break;
    case PressEnd::OtherWindow:
        other.show();
        MainWindow::activate(&other);
        QTest::mouseRelease(other.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        MainWindow::activate(&w.form);
        break;
    case PressEnd::Hidden:
        // The button is still down when the window hides, so its release arrives only later, at
        // the end of this case.
        w.form.hide();
        w.form.show();
        MainWindow::activate(&w.form);
        break;
    case PressEnd::Grabbed:
        // While the label holds the mouse grab, the release goes to the label instead of the list.
        w.Label7->grabMouse();
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        w.Label7->releaseMouse();
        QVERIFY(w.List1->hasFocus());
        break;
    }
    // Focus returning to the list by window activation must itself load nothing.
    w.List1->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());
    // The press chose nothing: the highlight is back on the lesson chosen last.
    QCOMPARE(w.List1->selectedItems(), QList<QListWidgetItem *>{w.List1->item(4)});

    // From row 4, Down loads row 5 ("Wordlist 6") and Up loads row 4 again ("Wordlist 5"), one
    // load each.
    QTest::keyClick(window, Qt::Key_Down);
    QCOMPARE(loads(boxes.take()), 1);
    QCOMPARE(w.Label7->text(), QString("Wordlist 6"));
    QTest::keyClick(window, Qt::Key_Up);
    QCOMPARE(loads(boxes.take()), 1);
    QCOMPARE(w.Label7->text(), QString("Wordlist 5"));
    if (end == PressEnd::Hidden) {
        // Its release, when it comes at last, chooses nothing either.
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        QCOMPARE(boxes.take(), QStringList());
    }
}

// Focus reaching the list by Shift+Tab, and the window losing and regaining activation, load
// nothing; only the click on row 2 loads, and its highlight survives.
void TestForm1::listFocusAndActivationLoadNothing()
{
    LessonFolder folder;
    MainWindow w;
    ModalWatcher boxes;
    w.Text2->setFocus();
    // Two Shift+Tabs go back from the answer box through the definition box to the list, following
    // the tab order checked earlier.
    QTest::keyClick(w.Text2, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(w.Text1, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(w.List1->hasFocus());
    w.clickLesson(2);
    // Exactly one load counts both the focus change and the click, so arriving by Tab loaded
    // nothing.
    QCOMPARE(loads(boxes.take()), 1);

    QWidget other;
    other.show();
    MainWindow::activate(&other);
    MainWindow::activate(&w.form);
    w.List1->setFocus(Qt::ActiveWindowFocusReason);
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());
    QCOMPARE(w.List1->selectedItems(), QList<QListWidgetItem *>{w.List1->item(2)});
}

// Resizing, hiding, showing, minimising and restoring the window raise no box, load no lesson (the
// score stays empty) and move no control.
void TestForm1::nothingRunsOnShowOrResize()
{
    LessonFolder folder;
    MainWindow w;
    ModalWatcher boxes;
    w.form.resize(900, 700);
    w.form.hide();
    w.form.show();
    w.form.showMinimized();
    w.form.showNormal();
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());
    QCOMPARE(w.Text3->text(), QString());
    // Controls keep their places when the window grows.
    QCOMPARE(w.Command1->geometry(), twipsRect(3120, 5280, 1215, 495));
}

// QTEST_MAIN supplies main(), creating the application and running every slot; the moc include
// below it is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
