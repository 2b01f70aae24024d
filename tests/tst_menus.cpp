/*
 * Tests the main window's menus and the windows they open. Each test drives a Form1 through
 * MainWindow helpers and uses ModalWatcher to answer or record message boxes, and LessonFolder
 * writes wordlist files where a test needs lessons. Every slot builds its own MainWindow, so the
 * windows and the ends count start fresh in each test. The program's real end can't run inside the
 * test process, so main, given the ending flag and a mode, runs endWithEditedEditor instead of the
 * suite. endingLeavesAnEditedEditorAlone starts this same executable that way and judges it by its
 * exit code and stderr.
 */
#include "Form1.h"
#include "Form2.h"
#include "Form4.h"
#include "Form5.h"
#include "Form6.h"
#include "Form7.h"
#include "LessonFolder.h"
#include "MainWindow.h"
#include "ModalWatcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>

#include <cstdio>

namespace {

// Reads boxes Text1 to Text10 in that order, so comparisons against lessonWords line up word by
// word.
QStringList hintWords(Form2 *hint)
{
    QStringList words;
    for (int k = 1; k <= 10; ++k)
        words << hint->findChild<QLineEdit *>(QString("Text%1").arg(k))->text();
    return words;
}

// Builds the words a lesson written with this tag should hold, for example "c" gives cw1 up to
// cw10. The editor check in endWithEditedEditor expects gw1 for the same reason.
QStringList lessonWords(const QString &tag)
{
    QStringList words;
    for (int k = 1; k <= 10; ++k)
        words << tag + "w" + QString::number(k);
    return words;
}

// The program's end, run for real in a copy of this test: the editor shows
// Wordlist 7 with a word changed and "Wordlist 1" typed into its name box,
// still there, when File > Exit ("exit") or the main window's close box
// ("close") ends the program, by its own end. Any question gets Yes, the
// answer that once corrupted the heap. The copy says on stderr which boxes
// it saw.
const char endingMode[] = "--end-with-edited-editor";

// Returns app.exec's status as the process exit code, which the parent test requires to be 0.
int endWithEditedEditor(QApplication &app, const QByteArray &how)
{
    LessonFolder folder;
    folder.writeLesson(7, "g");
    folder.writeLesson(1, "a");
    ModalWatcher boxes;
    // Up to four boxes are answered Yes, so a question can't block the run.
    boxes.answers = QStringList(4, "Yes");
    int status;
    {
        Form1 form;
        form.show();
        MainWindow::activate(&form);
        form.findChild<QAction *>("edit")->trigger();
        Form5 *editor = form.editorWindow();
        MainWindow::activate(editor);
        auto *name = editor->findChild<QLineEdit *>("Text1");
        auto *word = editor->findChild<QLineEdit *>("Text2");
        name->selectAll();
        QTest::keyClicks(name, "Wordlist 7");
        // Tabbing out of the name box makes the editor load the named list; the next check proves
        // Wordlist 7 is loaded before its first word is edited.
        QTest::keyClick(name, Qt::Key_Tab);
        if (word->text() != "gw1")
            qFatal("the editor does not show Wordlist 7");
        QTest::keyClicks(word, "changed");
        // Focus goes back to the name box and its text is selected, so "Wordlist 1" replaces the
        // name rather than being appended to it.
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "Wordlist 1");
        // A zero timer defers the ending until app.exec's loop is running, so the program's own
        // end is what makes exec return.
        QTimer::singleShot(0, &form, [&form, how] {
            if (how == "exit")
                form.findChild<QAction *>("Exit")->trigger();
            else
                form.close();
        });
        status = app.exec();
    }
    // The parent looks for the exact line "boxes seen: 0"; the texts that follow only explain a
    // failure.
    std::fprintf(stderr, "boxes seen: %d\n%s\n", int(boxes.seen.size()), qPrintable(boxes.texts().join('\n')));
    return status;
}

} // namespace

class TestMenus : public QObject
{
    Q_OBJECT

private slots:
    void menuTree();
    void ctrlXEndsFromTheMainWindow_data();
    void ctrlXEndsFromTheMainWindow();
    void ctrlXInOtherWindowsIsTheirs();
    void exitEndsAtOnce();
    void endingLeavesAnEditedEditorAlone_data();
    void endingLeavesAnEditedEditorAlone();
    void about();
    void hintBeforeAnyLesson();
    void hintIsASnapshot();
    void showHideAndClose();
    void minimisedWindowComesBack_data();
    void minimisedWindowComesBack();
};

// Flattens the menu bar into lines such as "  Exit=Exit Ctrl+X". An entry with no shortcut gets an
// empty shortcut string, so its line ends in a space.
void TestMenus::menuTree()
{
    MainWindow w;
    QStringList tree;
    for (QAction *top : w.form.menuBar()->actions()) {
        tree << top->menu()->objectName() + "=" + top->text();
        for (QAction *entry : top->menu()->actions()) {
            // Each entry must be a plain, enabled, visible, unchecked action, with no separators
            // or submenus.
            QVERIFY(!entry->isSeparator() && !entry->menu());
            QVERIFY(entry->isEnabled() && entry->isVisible() && !entry->isChecked());
            tree << "  " + entry->objectName() + "=" + entry->text() + " " + entry->shortcut().toString();
        }
    }
    QCOMPARE(tree, QStringList({"file=&File", "  Exit=Exit Ctrl+X",
                                "wordlist=&Wordlist", "  add=&Add ", "  edit=&Edit ", "  delete=&Delete ",
                                "help=&Help", "  how=&How To.... ", "  about=&About "}));
}

void TestMenus::ctrlXEndsFromTheMainWindow_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("definition box") << "Text1";
    QTest::newRow("answer box") << "Text2";
    QTest::newRow("score box") << "Text3";
}

void TestMenus::ctrlXEndsFromTheMainWindow()
{
    QFETCH(QString, box);
    MainWindow w;
    QWidget *widget = w.form.findChild<QWidget *>(box);
    widget->setFocus();
    QTest::keyClicks(widget, "keep me");
    // Ctrl+A selects all first, so if Ctrl+X acted as Cut the box would come out empty and the
    // text comparison would fail.
    QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(w.ends, 1);
    // The boxes are of two kinds, so the text is read through "text" for a line edit and
    // "plainText" otherwise.
    const QString text = widget->property(qobject_cast<QLineEdit *>(widget) ? "text" : "plainText").toString();
    QCOMPARE(text, QString("keep me"));
}

// Ctrl+X belongs to the main window only: in the hint, add and help windows it must not end the
// program.
void TestMenus::ctrlXInOtherWindowsIsTheirs()
{
    MainWindow w;
    w.clickHint();
    w.item("add")->trigger();
    w.item("how")->trigger();
    for (QWidget *window : {static_cast<QWidget *>(w.form.hintWindow()), static_cast<QWidget *>(w.form.adderWindow()),
                            static_cast<QWidget *>(w.form.helpWindow())}) {
        MainWindow::activate(window);
        // A window with no focused child gets the key itself.
        QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
        QTest::keyClick(focus, Qt::Key_X, Qt::ControlModifier);
        QVERIFY2(w.ends == 0, qPrintable(window->objectName()));
    }
    // In a box of the hint window Ctrl+X is Cut, as anywhere else.
    auto *box = w.form.hintWindow()->findChild<QLineEdit *>("Text1");
    MainWindow::activate(w.form.hintWindow());
    box->setText("cut me");
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    QCOMPARE(w.ends, 0);
}

void TestMenus::exitEndsAtOnce()
{
    MainWindow w;
    ModalWatcher boxes;
    w.item("how")->trigger();
    w.item("Exit")->trigger();
    QCOMPARE(w.ends, 1);
    // Pending events are processed so that any box queued by Exit would show up before the check
    // that none appeared.
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());

    // Its close box ends the program too, with the help window open.
    QVERIFY(w.form.close());
    QCOMPARE(w.ends, 2);
    QCOMPARE(boxes.take(), QStringList());
}

void TestMenus::endingLeavesAnEditedEditorAlone_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("File > Exit") << "exit";
    QTest::newRow("main window closed") << "close";
}

void TestMenus::endingLeavesAnEditedEditorAlone()
{
    QFETCH(QString, how);
    QProcess program;
    program.start(QCoreApplication::applicationFilePath(), {endingMode, how});
    // The child gets 30 seconds; a hang or crash fails here or on the exit status below.
    QVERIFY(program.waitForFinished(30000));
    const QString said = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(program.exitStatus() == QProcess::NormalExit, qPrintable(said));
    QVERIFY2(program.exitCode() == 0, qPrintable(said));
    QVERIFY2(said.contains("boxes seen: 0\n"), qPrintable(said));
}

void TestMenus::about()
{
    QCOMPARE(QByteArray(Form1::aboutText), QByteArray("Larkspan\r           by Tolvarre"));
    LessonFolder folder;
    folder.writeLesson(1, "a");
    MainWindow w;
    ModalWatcher boxes;
    // Choosing the first lesson and half-typing an answer sets up state that the About box must
    // leave untouched.
    w.clickLesson(0);
    auto *Text2 = w.form.findChild<QLineEdit *>("Text2");
    QTest::keyClicks(Text2, "half typed");
    // text1 is read before About so it can be compared after.
    const std::string shown = w.form.text1();
    w.item("about")->trigger();
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].title, QString("larkspan"));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.seen[0].buttons, QStringList{"OK"});
    // The lone carriage return shows as a line break.
    QCOMPARE(boxes.seen[0].text, QString("Larkspan\n           by Tolvarre"));
    QCOMPARE(Text2->text(), QString("half typed"));
    QCOMPARE(w.form.text1(), shown);
    // The lesson's Definition must still hold the same value after the box.
    QCOMPARE(w.form.state().Definition, std::string("B"));
}

void TestMenus::hintBeforeAnyLesson()
{
    MainWindow w;
    w.clickHint();
    Form2 *hint = w.form.hintWindow();
    QVERIFY(hint && hint->isVisible());
    QCOMPARE(hintWords(hint), QStringList(10, QString()));
    QCOMPARE(hint->findChild<QLabel *>("Label1")->text(), QString("Wordlist 1"));
    QCOMPARE(hint->windowTitle(), QString("Hint"));
    // The hint window and its boxes sit at fixed pixel positions, which main keeps steady by
    // forcing 96 dpi. There are two columns, at x 8 and x 200, of five boxes each, so Text10 is at
    // 8 + 4 × 32 = 136.
    QCOMPARE(hint->geometry(), QRect(197, 223, 365, 209));
    // Word 1 at the top left, word 6 at the top right, word 10 at the bottom right.
    QCOMPARE(hint->findChild<QLineEdit *>("Text1")->pos(), QPoint(8, 8));
    QCOMPARE(hint->findChild<QLineEdit *>("Text6")->pos(), QPoint(200, 8));
    QCOMPARE(hint->findChild<QLineEdit *>("Text10")->pos(), QPoint(200, 136));
}

void TestMenus::hintIsASnapshot()
{
    LessonFolder folder;
    folder.writeLesson(3, "c");
    // Lesson 4's first word begins with a byte-order mark, in quotes so that
    // it is not the file's own; the hint shows it too.
    QStringList nextWords = lessonWords("e");
    // The mark is prepended only to the expected first word, so the hint must keep it as part of
    // the word.
    nextWords[0].prepend(QChar(0xFEFF));
    folder.write("wordlist4.txt", '"' + nextWords[0].toUtf8() + "\"\n" + nextWords.mid(1).join('\n').toUtf8() + '\n');
    folder.writeLesson(4, "e", false, true);
    MainWindow w;
    ModalWatcher boxes;
    // Index 2 in the lesson list is Wordlist 3.
    w.clickLesson(2);
    w.clickHint();
    QPointer<Form2> hint = w.form.hintWindow();
    QCOMPARE(hintWords(hint), lessonWords("c"));
    hint->findChild<QLineEdit *>("Text2")->setText("typed over");

    // Passing moves on to Wordlist 4. The hint that is already open keeps its old label and any
    // typing, because it is filled only when the hint is clicked.
    w.answerPass();
    QCOMPARE(boxes.take().last(), QString("You are now on Wordlist 4"));
    QCOMPARE(hint->findChild<QLabel *>("Label1")->text(), QString("Wordlist 3"));
    QCOMPARE(hint->findChild<QLineEdit *>("Text2")->text(), QString("typed over"));

    w.clickHint();
    // Clicking the hint again reuses the same window and refills it with the new lesson.
    QCOMPARE(w.form.hintWindow(), hint.data());
    QCOMPARE(hintWords(hint), nextWords);
    QCOMPARE(hint->findChild<QLabel *>("Label1")->text(), QString("Wordlist 4"));

    // Its close box discards it; the next click makes a new one, filled.
    hint->close();
    // Closing deletes the window later, so posted deferred deletes are flushed before QPointer can
    // show it is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(hint.isNull());
    w.clickHint();
    QCOMPARE(hintWords(w.form.hintWindow()), nextWords);
}

void TestMenus::showHideAndClose()
{
    MainWindow w;
    w.item("add")->trigger();
    QPointer<Form4> adder = w.form.adderWindow();
    QVERIFY(adder && adder->isVisible());
    auto *name = adder->findChild<QLineEdit *>("Text1");
    const QString sample = name->text();
    name->setText("typed");

    // A second show raises the same window, untouched.
    w.item("add")->trigger();
    QCOMPARE(w.form.adderWindow(), adder.data());
    QCOMPARE(name->text(), QString("typed"));

    // Hidden, it keeps what was typed.
    adder->hide();
    w.item("add")->trigger();
    QCOMPARE(w.form.adderWindow(), adder.data());
    QVERIFY(adder->isVisible());
    QCOMPARE(name->text(), QString("typed"));

    // Closed, it is gone; the next show brings the sample back.
    adder->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(adder.isNull());
    w.item("add")->trigger();
    QCOMPARE(w.form.adderWindow()->findChild<QLineEdit *>("Text1")->text(), sample);

    // Each menu item opens its own window once.
    for (const char *item : {"edit", "delete", "how"})
        w.item(item)->trigger();
    QCOMPARE(w.form.editorWindow()->windowTitle(), QString("Edit Existing Wordlists"));
    QCOMPARE(w.form.removerWindow()->windowTitle(), QString("Delete Wordlists"));
    QCOMPARE(w.form.helpWindow()->windowTitle(), QString("How to Use Larkspan"));
    int windows = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        windows += top->isVisible() && dynamic_cast<FormWindow *>(top);
    QCOMPARE(windows, 4);
}

void TestMenus::minimisedWindowComesBack_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("maximised");

    // One row per window, plus one where the add window was maximised before being minimised.
    for (const char *item : {"hint", "add", "edit", "delete", "how"})
        QTest::newRow(item) << item << false;
    QTest::newRow("add, maximised first") << "add" << true;
}

void TestMenus::minimisedWindowComesBack()
{
    QFETCH(QString, item);
    QFETCH(bool, maximised);
    MainWindow w;
    const auto show = [&]() -> QWidget * {
        if (item == "hint") {
            w.clickHint();
            return w.form.hintWindow();
        }
        w.item(qPrintable(item))->trigger();
        return item == "add"      ? static_cast<QWidget *>(w.form.adderWindow())
               : item == "edit"   ? static_cast<QWidget *>(w.form.editorWindow())
               : item == "delete" ? static_cast<QWidget *>(w.form.removerWindow())
                                  : static_cast<QWidget *>(w.form.helpWindow());
    };
    QPointer<QWidget> window = show();
    if (maximised)
        window->setWindowState(Qt::WindowMaximized);
    // The minimised flag is OR'd in, so a maximised window keeps its maximised bit while
    // minimised.
    window->setWindowState(window->windowState() | Qt::WindowMinimized);
    // Activating the main window first makes the minimised window inactive, so the later
    // active-window check proves that showing it again brought it back.
    MainWindow::activate(&w.form);

    QCOMPARE(show(), window.data());
    // Showing again must clear only the minimised flag, leaving either no state or maximised.
    QCOMPARE(window->windowState(), Qt::WindowStates(maximised ? Qt::WindowMaximized : Qt::WindowNoState));
    QVERIFY(window->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::activeWindow(), window.data());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // 96 dpi is forced before any widget exists, so the pixel geometry the tests compare doesn't
    // depend on the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Exactly two arguments, the ending flag and a mode, switch to the ending run that
    // endingLeavesAnEditedEditorAlone starts.
    if (argc == 3 && QByteArray(argv[1]) == endingMode)
        return endWithEditedEditor(app, argv[2]);
    TestMenus test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_menus.moc"
