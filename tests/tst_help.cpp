/*
 * Checks the help window Form7: its title, label texts and OK caption, how its three labels are
 * drawn over the background picture, which keys put it away, and that OK hides it without deleting
 * it. Tests that show the window keep it in the shared QPointer help, and cleanup deletes it after
 * every test function. Because a QPointer goes null when its window is deleted, cleanup after
 * texts, which uses a local window, deletes nothing.
 */
#include "Form7.h"
#include "ModalWatcher.h"
#include "Pictures.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Lets Qt::Key be a column type in keys_data and be read back with QFETCH in keys.
Q_DECLARE_METATYPE(Qt::Key)

namespace {

// Label2 is compared byte for byte against this text, so the double spaces between sentences and
// the trailing space must match.
const char helpText[] =
    "To use Larkspan, first all you need to do to begin is click on the wordlist of your choice in the Listbox.  "
    "This will start the quiz program.  It will display the first word.  Type in the word in the blank and press "
    "enter or click OK.  This will take you to the next word.  After you are done with the 10 words in the list.  "
    "It will automatically send you to the next lesson.  If you do not want to do that lesson click on the lesson "
    "of your choice.  You may start a new lesson at anytime. You do not have to wait till the lesson is done to "
    "start a new one.  To add wordlists, go to wordlists in the menu bar, and then add it will tell you to type in "
    "the wordlist name and then the first word, and its definition.  Then click Next Word, do that 10 times for the "
    "10 words.  Then you have your new wordlist.  For editing wordlist go to Edit in the menu bar under wordlist "
    "then do like the add wordlist.  Then to delete a wordlist go to Wordlist in the menu bar and then Delete. ";

const char closingText[] =
    "Then type in the wordlist name and press Delete Wordlist.  This will delete the wordlist.  Any other questions "
    "about this program or comments.  Please Send Email To larkspan@tolvarre.example";

// Returns the text as UTF-8 so that it compares byte for byte with the char arrays above.
QByteArray textOf(Form7 *help, const char *label)
{
    return help->findChild<QLabel *>(label)->text().toUtf8();
}

// Shown through the main window's way of showing it, and made active.
Form7 *showHelp(QPointer<Form7> &help)
{
    // The tests rely on this filling an empty help and reusing a window that is already there, as
    // okPutsItAwayWhole checks.
    FormWindow::showForm(help);
    QApplication::setActiveWindow(help);
    // A function that returns a value cannot use QVERIFY, which returns void, so a window that
    // never becomes active stops the whole run instead.
    if (!QTest::qWaitForWindowActive(help))
        qFatal("the help window never became active");
    return help;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void texts();
    void labelsAreOrangeOnThePicture();
    void keys_data();
    void keys();
    void okPutsItAwayWhole();
    // Gives every test function a fresh window; when help is already null this deletes nothing.
    void cleanup() { delete help; }

private:
    QPointer<Form7> help;
};

void TestHelp::texts()
{
    // Never shown, so only the texts set when the window is built are checked.
    Form7 help;
    QCOMPARE(help.windowTitle(), QString("How to Use Larkspan"));
    QCOMPARE(textOf(&help, "Label1"), QByteArray("How to Use Larkspan???"));
    QCOMPARE(textOf(&help, "Label2"), QByteArray(helpText));
    QCOMPARE(textOf(&help, "Label3"), QByteArray(closingText));
    QCOMPARE(help.findChild<QPushButton *>("Command1")->text(), QString("OK"));
}

void TestHelp::labelsAreOrangeOnThePicture()
{
    showHelp(help);
    // Both images are converted to RGB32 so that pixel() returns comparable values from each.
    const QImage shown = help->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = Pictures::background().convertToFormat(QImage::Format_RGB32);
    for (const char *name : {"Label1", "Label2", "Label3"}) {
        auto *label = help->findChild<QLabel *>(name);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 128, 0));
        QCOMPARE(label->frameShape(), QFrame::Box);
        QVERIFY(label->wordWrap());
        QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        // Just inside the border, where no letter reaches, the picture shows.
        const QPoint inside = label->geometry().topLeft() + QPoint(3, 3);
        // The name becomes the failure message, and the check stops pixel() from reading outside
        // the picture.
        QVERIFY2(picture.rect().contains(inside), name);
        QCOMPARE(QColor(shown.pixel(inside)), QColor(picture.pixel(inside)));
        // The border itself is drawn over it.
        const QPoint border = label->geometry().topLeft() + QPoint(label->width() / 2, 0);
        QCOMPARE(QColor(shown.pixel(border)), label->palette().color(QPalette::WindowText));
    }
}

void TestHelp::keys_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("stillShown");

    QTest::newRow("Enter") << Qt::Key_Return << false;
    QTest::newRow("keypad Enter") << Qt::Key_Enter << false;
    QTest::newRow("Space") << Qt::Key_Space << false;
    // Esc is the one key that leaves the window shown.
    QTest::newRow("Esc") << Qt::Key_Escape << true;
}

void TestHelp::keys()
{
    QFETCH(Qt::Key, key);
    QFETCH(bool, stillShown);
    // Created before the window is shown so that it sees the whole test; take() must come back
    // empty.
    ModalWatcher boxes;
    showHelp(help);
    auto *ok = help->findChild<QPushButton *>("Command1");
    QCOMPARE(QApplication::focusWidget(), ok);
    // Tab finds nothing else to move to.
    QTest::keyClick(help->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), ok);

    QTest::keyClick(help->windowHandle(), key);
    QCOMPARE(help->isVisible(), stillShown);
    // The key may hide the window but must not delete it.
    QVERIFY(help);
    QCOMPARE(boxes.take(), QStringList());
}

void TestHelp::okPutsItAwayWhole()
{
    showHelp(help);
    QPointer<Form7> first = help;
    QTest::mouseClick(help->findChild<QPushButton *>("Command1"), Qt::LeftButton);
    QVERIFY(!help->isVisible());
    // Runs any pending deleteLater now, so a deletion scheduled by the click would leave first
    // null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first);

    showHelp(help);
    // The second show brings back the same object, with its texts unchanged and focus on OK again.
    QCOMPARE(help.data(), first.data());
    QVERIFY(help->isVisible());
    QCOMPARE(textOf(help, "Label2"), QByteArray(helpText));
    QCOMPARE(textOf(help, "Label3"), QByteArray(closingText));
    QCOMPARE(QApplication::focusWidget(), help->findChild<QPushButton *>("Command1"));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
