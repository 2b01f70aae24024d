/*
 * Drives the adder, editor and remover windows (Form4, Form5, Form6) with real key presses and
 * clicks, then checks what ended up in the running folder and what message boxes appeared. Most
 * tests set up lesson files with LessonFolder, open windows through Windows, and let a
 * ModalWatcher record each box and answer it from queued answers or a key. Its take() hands over
 * the texts seen so far and starts a fresh list. readBack goes through the drill's own reader, so
 * a save counts only if the drill can read it back.
 */
#include "AppMessageBox.h"
#include "DefinitionBox.h"
#include "Drill.h"
#include "Form4.h"
#include "Form5.h"
#include "Form6.h"
#include "LessonFile.h"
#include "LessonFolder.h"
#include "ModalWatcher.h"
#include "OtherCopy.h"
#include "RecordingView.h"
#include "Unprivileged.h"
#include "WordlistName.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <optional>

using Entries = QList<QPair<QString, QString>>;
// Lets Qt::Key and Obstacle serve as data-table columns for QFETCH.
Q_DECLARE_METATYPE(Qt::Key)

// What keeps a change from being made; FolderInPlace is a folder where a lesson file belongs.
enum class Obstacle { ReadOnlyFolder, FolderInPlace, HeldLock };
Q_DECLARE_METATYPE(Obstacle)

namespace {

// The three windows, made and shown as the main window's menu does it.
struct Windows
{
    // QPointer fields go null when their window is deleted elsewhere, for example by a close, so
    // the destructor's deletes then do nothing.
    QPointer<Form4> adder;
    QPointer<Form5> editor;
    QPointer<Form6> remover;

    ~Windows()
    {
        delete adder;
        delete editor;
        delete remover;
    }

    // Any name other than Form4 or Form5 shows the remover. Waiting until the window is active
    // lets later key presses sent to its window handle reach the focused box; if it never becomes
    // active, the whole run stops.
    FormWindow *show(const QString &name)
    {
        FormWindow *window = nullptr;
        if (name == "Form4")
            window = FormWindow::showForm(adder);
        else if (name == "Form5")
            window = FormWindow::showForm(editor);
        else
            window = FormWindow::showForm(remover);
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qFatal("%s never became active", qPrintable(name));
        return window;
    }
};

// Stops the run with qFatal rather than returning null, so a missing or renamed widget fails
// loudly instead of crashing later.
template <class T = QWidget>
T *child(QWidget *window, const char *name)
{
    auto *widget = window->findChild<T *>(name);
    if (!widget)
        qFatal("no %s in %s", name, qPrintable(window->objectName()));
    return widget;
}

// Sends the key to the window rather than to a widget, so it reaches whatever holds focus, as a
// user's key does; the Tab-order and Enter checks depend on this.
void press(QWidget *window, Qt::Key key)
{
    QTest::keyClick(window->windowHandle(), key);
}

// Types into a box over what it holds, as a user would; a line feed is Enter.
void type(QWidget *box, const QString &text)
{
    // Ctrl+A then Delete empties the box before typing, so the result replaces the old text
    // instead of adding to it.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text) {
        if (c == '\n')
            QTest::keyClick(box, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(box, c.toLatin1());
        else // as a keyboard layout that has the letter sends it
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// The boxes and the Next Word button of the adder or the editor.
struct Entry
{
    // Only the adder and the editor have all four widgets; building an Entry on the remover stops
    // the run.
    explicit Entry(QWidget *window)
        : Text1(child<QLineEdit>(window, "Text1")), Text2(child<QLineEdit>(window, "Text2")),
          Text3(child<DefinitionBox>(window, "Text3")), Command1(child<QPushButton>(window, "Command1"))
    {
    }

    QLineEdit *Text1;
    QLineEdit *Text2;
    DefinitionBox *Text3;
    QPushButton *Command1;
};

// Names the wordlist and leaves the name box, as Tab does.
void name(QWidget *form, const QString &text)
{
    Entry f(form);
    type(f.Text1, text);
    QTest::keyClick(f.Text1, Qt::Key_Tab);
}

// Types the word and the definition over what the boxes hold, then clicks Next Word.
void enter(QWidget *form, const QString &word, const QString &definition)
{
    Entry f(form);
    type(f.Text2, word);
    type(f.Text3, definition);
    QTest::mouseClick(f.Command1, Qt::LeftButton);
}

// A lesson's words and definitions as the drill's reader gives them.
Entries readBack(int lesson)
{
    std::array<std::string, 10> words, definitions;
    if (LessonFile::read(WordlistName::wordFile(lesson), words) != LessonFile::Outcome::Complete
        || LessonFile::read(WordlistName::definitionFile(lesson), definitions) != LessonFile::Outcome::Complete)
        return {};
    Entries entries;
    for (int k = 0; k < 10; ++k)
        entries << qMakePair(QString::fromStdString(words[k]), QString::fromStdString(definitions[k]));
    return entries;
}

// For example, "g" gives ("gw1", "gd1") through ("gw10", "gd10"), the same pairs the tests expect
// from LessonFolder::writeLesson with that tag.
Entries tagged(const QString &tag)
{
    Entries entries;
    for (int k = 1; k <= 10; ++k)
        entries << qMakePair(tag + "w" + QString::number(k), tag + "d" + QString::number(k));
    return entries;
}

// Ten entries a file can only hold in quotes, or in UTF-8.
const Entries awkward{
    {"acronym, n.", "A word, formed from initials."},
    {"  café", "  leading blanks and accents: é, ñ, ü"},
    {"trailing  ", "ends with blanks   "},
    {"naïve", "Line one\nline two\n\n"},
    {"Ærø", "Zürich, Genève; São Paulo"},
    {"x", "y"},
    {"déjà vu", "déjà, vu"},
    {"word9", "def9"},
    {"ελπίδα", "hope, in Greek"},
    {" word10 ", "  def10, end  "},
};

// What the files keep of them: line breaks at the end dropped, inside them one blank.
Entries stored(Entries entries)
{
    for (auto &entry : entries) {
        if (entry.second == "Line one\nline two\n\n")
            entry.second = "Line one line two";
    }
    return entries;
}

// The running folder no longer takes writes, until the object goes. Root
// writes anyway: such cases run as another user (Unprivileged).
class ReadOnlyFolder
{
public:
    // Leaves read and search rights for owner and group and clears every write bit. The destructor
    // gives the owner read, write and search rights again.
    ReadOnlyFolder() : path(QDir::currentPath())
    {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    }
    ~ReadOnlyFolder() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }

private:
    QString path;
};

} // namespace

class TestMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void keyboard_data();
    void keyboard();
    void quitKeepsTypingCloseDiscardsIt_data();
    void quitKeepsTypingCloseDiscardsIt();
    void definitionBox_data();
    void definitionBox();
    void adderAndEditorLookApart();


    void adderWritesWhatWasTyped();
    void adderKeepsEntriesUnderANewName();
    void editorGoesThroughAndReplaces();
    void editorAsksBeforeDropping_data();
    void editorAsksBeforeDropping();
    void editorTellsAnUnreadableFile_data();
    void editorTellsAnUnreadableFile();
    void editorGivesBackWhatItRead();
    void editorKeepsTakenEntriesWhenNamedAgain_data();
    void editorKeepsTakenEntriesWhenNamedAgain();
    void editorSavesTwiceWithoutAsking();
    void nameBoxActsOnlyOnMovingOn_data();
    void nameBoxActsOnlyOnMovingOn();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failedWriteKeepsTheOldPair_data();
    void failedWriteKeepsTheOldPair();
    void removerAsksFirst_data();
    void removerAsksFirst();
    void removerDeletesBothOrNeither_data();
    void removerDeletesBothOrNeither();
    void secondShowActivates_data();
    void secondShowActivates();
    void messagesArePlainText();
};

void TestMaintenance::keyboard_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("tabOrder");

    QTest::newRow("adder") << "Form4" << QStringList{"Text1", "Text2", "Text3", "Command1", "Command2", "Text1"};
    QTest::newRow("editor") << "Form5" << QStringList{"Text1", "Text2", "Text3", "Command1", "Command2", "Text1"};
    QTest::newRow("remover") << "Form6" << QStringList{"Text1", "Command1", "Command2", "Text1"};
}

void TestMaintenance::keyboard()
{
    QFETCH(QString, form);
    QFETCH(QStringList, tabOrder);
    LessonFolder folder;
    Windows w;
    ModalWatcher boxes;
    FormWindow *window = w.show(form);
    // A freshly shown window starts with focus in the name box.
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text1"));

    // Enter in a one-line box presses no button.
    for (const QString &box : {QString("Text1"), QString("Text2")}) {
        // The remover has no Text2, so findChild returns null for it and that box is skipped.
        if (auto *edit = window->findChild<QLineEdit *>(box)) {
            edit->setFocus();
            press(window, Qt::Key_Return);
            QVERIFY(window->isVisible());
        }
    }
    // Flushes posted events, so a box queued by Enter would show up in boxes.take().
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());
    // QDir::Files without QDir::Hidden lists no dot files, so only visible lesson files would
    // appear here.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList());

    child(window, "Text1")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The first and last entries of each order are both Text1, so the last Tab checks that focus
    // wraps back around.
    for (int k = 1; k < tabOrder.size(); ++k) {
        press(window, Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, tabOrder);
}

void TestMaintenance::quitKeepsTypingCloseDiscardsIt_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("quit");

    QTest::newRow("adder") << "Form4" << "Quit Adder";
    QTest::newRow("editor") << "Form5" << "Quit Editor";
    QTest::newRow("remover") << "Form6" << "Quit Remover";
}

void TestMaintenance::quitKeepsTypingCloseDiscardsIt()
{
    QFETCH(QString, form);
    QFETCH(QString, quit);
    Windows w;
    // Held as a QPointer so the later check can see the window become null once it is deleted.
    QPointer<FormWindow> window = w.show(form);
    auto *name = child<QLineEdit>(window, "Text1");
    QCOMPARE(name->text(), QString("Wordlist1"));
    name->selectAll();
    QTest::keyClicks(name, "Wordlist 9");

    auto *Command2 = child<QPushButton>(window, "Command2");
    QCOMPARE(Command2->text(), quit);
    QTest::mouseClick(Command2, Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // After Quit the window is only hidden: the next show returns the same object, and the typed
    // name is still there.
    QCOMPARE(w.show(form), window.data());
    QCOMPARE(name->text(), QString("Wordlist 9"));

    window->close();
    // Flushes the deferred delete that the close queued, so the window is gone before the checks.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    // A new window starts again from the default name.
    QCOMPARE(child<QLineEdit>(w.show(form), "Text1")->text(), QString("Wordlist1"));
}

void TestMaintenance::definitionBox_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("sample");

    QTest::newRow("adder") << "Form4"
                           << "A word formed from the initial letters of a name or by combing initial letters or "
                              "parts of a series of words.\n";
    QTest::newRow("editor") << "Form5"
                            << "A word formed from the initial letters of a name or by combining initial letters "
                               "or parts of a series of words.\n";
}

void TestMaintenance::definitionBox()
{
    QFETCH(QString, form);
    QFETCH(QString, sample);
    Windows w;
    ModalWatcher boxes;
    FormWindow *window = w.show(form);
    auto *definition = child<DefinitionBox>(window, "Text3");
    // Each form opens with a sample entry whose definition ends in a line break. exactText is used
    // so that break is compared as well.
    QCOMPARE(definition->exactText(), sample);
    QCOMPARE(child<QLineEdit>(window, "Text2")->text(), QString("acronym"));

    // Enter breaks the line; Tab leaves the box for the Next Word button.
    definition->setFocus();
    definition->selectAll();
    QTest::keyClicks(definition, "one");
    press(window, Qt::Key_Return);
    QTest::keyClicks(definition, "two");
    QCOMPARE(definition->exactText(), QString("one\ntwo"));
    press(window, Qt::Key_Tab);
    // Focus has moved to Next Word, and the text shows that Tab added nothing to the box.
    QCOMPARE(QApplication::focusWidget(), child(window, "Command1"));
    QCOMPARE(definition->exactText(), QString("one\ntwo"));
    QCOMPARE(boxes.take(), QStringList());
}

void TestMaintenance::adderAndEditorLookApart()
{
    Form5 editor;
    Form4 adder;
    // The editor fills Label3 with a gray background, while the adder's Label3 keeps Label2's
    // colour. The name boxes differ in size as well.
    QCOMPARE(child<QLabel>(&editor, "Label3")->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(child<QLabel>(&editor, "Label3")->autoFillBackground());
    QCOMPARE(child<QLabel>(&adder, "Label3")->palette().color(QPalette::Window),
             child<QLabel>(&adder, "Label2")->palette().color(QPalette::Window));
    QCOMPARE(child<QLineEdit>(&editor, "Text1")->font().pointSizeF(), 12.0);
    QCOMPARE(child<QLineEdit>(&adder, "Text1")->font().pointSizeF(), 9.75);
}

void TestMaintenance::adderWritesWhatWasTyped()
{
    LessonFolder folder;
    // Lesson 6 stands for other files in the folder that must come through the save unchanged.
    folder.writeLesson(6, "f");
    const auto before = folderContents();
    Windows w;
    ModalWatcher boxes;
    Form4 *adder = static_cast<Form4 *>(w.show("Form4"));
    Entry f(adder);
    name(adder, "wordlist 7");

    for (int k = 0; k < 10; ++k) {
        // The fourth entry is first sent with a definition of only a line break, which counts as
        // no definition, and then sent again properly.
        if (k == 3) {
            // A refusal along the way keeps the count and the typing.
            enter(adder, awkward[k].first, "\n");
            QCOMPARE(boxes.take(), QStringList{"Please type a definition."});
            QCOMPARE(f.Text2->text(), awkward[k].first);
            QCOMPARE(adder->session().taken(), 3);
        }
        enter(adder, awkward[k].first, awkward[k].second);
        if (k < 9) {
            QCOMPARE(boxes.take(), QStringList());
            QCOMPARE(f.Text2->text(), QString());
            QCOMPARE(f.Text3->exactText(), QString());
            // After the entry with index k, the hints name the next one; for example, after k = 0
            // they read word 2 of 10.
            QCOMPARE(f.Text2->placeholderText(), QString("word %1 of 10").arg(k + 2));
            QCOMPARE(f.Text3->placeholderText(), QString("definition %1 of 10").arg(k + 2));
            // Nothing is written until the tenth entry, so an unfinished wordlist leaves no files.
            QVERIFY(!QFile::exists("wordlist7.txt") && !QFile::exists("definitions7.txt"));
        }
    }
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(boxes.seen[0].text, QString("Wordlist 7 was saved."));
    QCOMPARE(boxes.seen[0].title, QString("larkspan"));
    QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);
    QCOMPARE(boxes.seen[0].buttons, QStringList{"OK"});
    boxes.take();
    // After the save, the name stays, the count and the hints go back to the first word, and the
    // adder is ready for another wordlist.
    QCOMPARE(readBack(7), stored(awkward));
    QCOMPARE(f.Text1->text(), QString("wordlist 7"));
    QCOMPARE(f.Text2->placeholderText(), QString("word 1 of 10"));
    QCOMPARE(adder->session().taken(), 0);

    // UTF-8 without a mark, LF line ends; nothing else in the folder changed.
    QFile words("wordlist7.txt");
    QVERIFY(words.open(QIODevice::ReadOnly));
    const QByteArray bytes = words.readAll();
    // The first word is quoted because it holds a comma and the second because it starts with
    // blanks. The é of café is stored as its two UTF-8 bytes, and no byte-order mark comes first.
    QVERIFY(bytes.startsWith("\"acronym, n.\"\n\"  caf\xC3\xA9\"\n"));
    QVERIFY(!bytes.contains('\r'));
    auto after = folderContents();
    after.remove("wordlist7.txt");
    after.remove("definitions7.txt");
    // The save may leave a lock file behind, so only the two lesson files and the lock may differ
    // from the earlier snapshot.
    after.remove(".larkspan.lock");
    QCOMPARE(after, before);

    // The drill runs a whole pass on it.
    RecordingView view;
    ScriptedRandom random;
    Drill drill(view, view, random);
    // Index 6 picks the wordlist saved above; the loop below matches the drill's definitions
    // against those entries.
    view.selected = 6;
    drill.List1_Click();
    const Entries saved = stored(awkward);
    for (int k = 0; k < 10; ++k) {
        // The drill shows a definition in text1. The loop finds the saved entry with that
        // definition and types its word as the answer.
        const auto entry = std::find_if(saved.cbegin(), saved.cend(), [&](const auto &e) {
            return e.second.toStdString() == view.text1();
        });
        QVERIFY2(entry != saved.cend(), view.text1().c_str());
        view.typedText2 = entry->first.toStdString();
        drill.Command1_Click();
    }
    // Each of the ten answers must get the "Good Job!" box.
    QCOMPARE(view.take().filter("box:").mid(0, 10), QStringList(10, "box:Good Job!"));

    // Made once, the name is taken.
    enter(adder, "more", "more");
    // Once its files exist, the same name is refused on the next Next Word.
    QCOMPARE(boxes.take(), QStringList{"Wordlist 7 already exists. Please type another wordlist name."});
}

void TestMaintenance::adderKeepsEntriesUnderANewName()
{
    LessonFolder folder;
    folder.writeLesson(6, "f");
    Windows w;
    ModalWatcher boxes;
    auto *adder = static_cast<Form4 *>(w.show("Form4"));
    Entry f(adder);
    const Entries entries = tagged("n");
    name(adder, "Wordlist 7");
    for (int k = 0; k < 4; ++k)
        enter(adder, entries[k].first, entries[k].second);
    QCOMPARE(f.Text2->placeholderText(), QString("word 5 of 10"));

    // A name that is taken is refused and keeps all four; another name keeps them too.
    name(adder, "Wordlist 6");
    enter(adder, entries[4].first, entries[4].second);
    QCOMPARE(boxes.take(), QStringList{"Wordlist 6 already exists. Please type another wordlist name."});
    QCOMPARE(f.Text2->placeholderText(), QString("word 5 of 10"));
    name(adder, "Wordlist8");
    QCOMPARE(f.Text2->placeholderText(), QString("word 5 of 10"));
    // Renaming keeps both the four entries taken and the fifth word still in its box.
    QCOMPARE(f.Text2->text(), entries[4].first);
    for (int k = 4; k < 10; ++k)
        enter(adder, entries[k].first, entries[k].second);
    QCOMPARE(boxes.take(), QStringList{"Wordlist 8 was saved."});
    QCOMPARE(readBack(8), entries);
    // Only the four lesson files are listed, because entryList without QDir::Hidden skips the lock
    // file.
    QCOMPARE(QDir().entryList(QDir::Files),
             QStringList({"definitions6.txt", "definitions8.txt", "wordlist6.txt", "wordlist8.txt"}));
}

void TestMaintenance::editorGoesThroughAndReplaces()
{
    LessonFolder folder;
    folder.writeLesson(7, "g");
    folder.writeLesson(1, "a");
    Windows w;
    ModalWatcher boxes;
    auto *editor = static_cast<Form5 *>(w.show("Form5"));
    Entry f(editor);

    // Named and Next Word clicked at once: the click shows the first entry, taking nothing.
    type(f.Text1, "Wordlist 7");
    // The click first acts on the new name, since it also takes focus from the name box. It loads
    // lesson 7 and shows its first entry, but takes nothing.
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), f.Command1);
    QCOMPARE(f.Text2->text(), QString("gw1"));
    QCOMPARE(f.Text3->exactText(), QString("gd1"));
    QCOMPARE(editor->session().taken(), 0);
    QCOMPARE(boxes.take(), QStringList());

    // Leaving the name box shows the entry of another; nothing was changed, so nothing is asked.
    name(editor, "WORDLIST1");
    QCOMPARE(f.Text2->text(), QString("aw1"));
    QCOMPARE(f.Text3->exactText(), QString("ad1"));
    name(editor, "wordlist 7");
    QCOMPARE(f.Text2->text(), QString("gw1"));
    QCOMPARE(boxes.take(), QStringList());

    // Every second entry kept as shown, the others typed over.
    Entries expected = tagged("g");
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(f.Text2->text(), expected[k].first);
        QCOMPARE(f.Text3->exactText(), expected[k].second);
        QCOMPARE(f.Text2->placeholderText(), QString("word %1 of 10").arg(k + 1));
        // Odd indexes are typed over with the awkward entries, and even ones are taken unchanged
        // by clicking Next Word.
        if (k % 2) {
            expected[k] = stored(awkward)[k];
            enter(editor, awkward[k].first, awkward[k].second);
        } else {
            QTest::mouseClick(f.Command1, Qt::LeftButton);
        }
    }
    QCOMPARE(boxes.take(), QStringList{"Wordlist 7 was saved."});
    QCOMPARE(readBack(7), expected);
    QCOMPARE(readBack(1), tagged("a"));
    // Round again from the first entry of what was saved.
    QCOMPARE(f.Text2->text(), QString("gw1"));
    QCOMPARE(editor->session().taken(), 0);
}

void TestMaintenance::editorAsksBeforeDropping_data()
{
    QTest::addColumn<bool>("byTab");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("dropped");

    for (bool byTab : {true, false}) {
        const char *how = byTab ? "name box left" : "Next Word";
        QTest::addRow("%s, No", how) << byTab << "No" << Qt::Key_unknown << false;
        // Rows with an empty answer close the box by key. Enter and Esc must both pick No, the
        // default button.
        QTest::addRow("%s, Enter takes No", how) << byTab << "" << Qt::Key_Return << false;
        QTest::addRow("%s, Esc takes No", how) << byTab << "" << Qt::Key_Escape << false;
        QTest::addRow("%s, Yes", how) << byTab << "Yes" << Qt::Key_unknown << true;
    }
}

void TestMaintenance::editorAsksBeforeDropping()
{
    QFETCH(bool, byTab);
    QFETCH(QString, answer);
    QFETCH(Qt::Key, key);
    QFETCH(bool, dropped);
    LessonFolder folder;
    folder.writeLesson(7, "g");
    folder.writeLesson(1, "a");
    Windows w;
    auto *editor = static_cast<Form5 *>(w.show("Form5"));
    Entry f(editor);
    ModalWatcher boxes;
    name(editor, "wordlist7");
    // Taking one changed entry and typing into the next word box leaves work that is not saved.
    enter(editor, "changed", "gd1");
    type(f.Text2, "typed");
    QCOMPARE(boxes.take(), QStringList());

    boxes.answers = {answer};
    boxes.key = key;
    type(f.Text1, "Wordlist 1");
    if (byTab)
        QTest::keyClick(f.Text1, Qt::Key_Tab);
    else
        QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList{"Your changes to Wordlist 7 are not saved. Drop them and show Wordlist 1?"});
    QCOMPARE(boxes.seen[0].buttons, QStringList({"Yes", "No"}));
    QCOMPARE(boxes.seen[0].defaultButton, QString("No"));
    if (dropped) {
        QCOMPARE(f.Text1->text(), QString("Wordlist 1"));
        QCOMPARE(f.Text2->text(), QString("aw1"));
        QCOMPARE(f.Text3->exactText(), QString("ad1"));
        QCOMPARE(f.Text2->placeholderText(), QString("word 1 of 10"));
    } else {
        QCOMPARE(f.Text1->text(), QString("wordlist7"));
        QCOMPARE(f.Text2->text(), QString("typed"));
        QCOMPARE(f.Text3->exactText(), QString("gd2"));
        QCOMPARE(f.Text2->placeholderText(), QString("word 2 of 10"));
    }
    // Whatever the answer, no file was written.
    QCOMPARE(readBack(7), tagged("g"));
    QCOMPARE(readBack(1), tagged("a"));
}

void TestMaintenance::editorTellsAnUnreadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("a folder") << "folder" << "Wordlist 7 could not be read (definitions7.txt: Is a directory).";
    // A regular file whose read fails part-way is a read error, not a long field.
    QTest::newRow("a read error") << "link to /proc/self/mem"
                                  << "Wordlist 7 could not be read (wordlist7.txt: Input/output error).";
    QTest::newRow("a field too long")
        << "long field" << "Wordlist 7 could not be read (definitions7.txt: A field is longer than 65,536 bytes).";
}

void TestMaintenance::editorTellsAnUnreadableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    LessonFolder folder;
    if (kind == "folder") {
        // The boolean arguments to writeLesson pick which of the two files it writes; here only
        // the word file is written, and a directory takes the definition file's name.
        folder.writeLesson(7, "g", true, false);
        QVERIFY(QDir().mkdir("definitions7.txt"));
    } else if (kind == "long field") {
        folder.writeLesson(7, "g", true, false);
        // The second definition is one byte longer than LessonFile::longestField.
        folder.write("definitions7.txt", "short\n" + QByteArray(LessonFile::longestField + 1, 'x') + "\n");
    } else {
        folder.writeLesson(7, "g", false, true);
        // Reading the process's own memory from its start fails with an I/O error part-way
        // through, as the comment in the data function describes.
        QVERIFY(QFile::link("/proc/self/mem", "wordlist7.txt"));
    }
    Windows w;
    ModalWatcher boxes;
    auto *editor = static_cast<Form5 *>(w.show("Form5"));
    Entry f(editor);
    const QString sample = f.Text3->exactText();
    type(f.Text1, "Wordlist 7");
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(boxes.take(), QStringList{message});
    // After the failure the form keeps its sample entry, and the lesson is 0, meaning none is
    // loaded.
    QCOMPARE(f.Text2->text(), QString("acronym"));
    QCOMPARE(f.Text3->exactText(), sample);
    QCOMPARE(editor->session().lesson(), 0);
}

void TestMaintenance::editorGivesBackWhatItRead()
{
    // Entries 1 and 5 begin with a byte-order mark, the fifth definition
    // with double quotes after it too. The files start with a mark of their
    // own, so that the first entry's cannot pass for the file's.
    const QString mark(QChar(0xFEFF));
    Entries entries = tagged("g");
    entries[0] = {mark + "first", mark + "first definition"};
    entries[4] = {mark + "fifth", mark + "say \"fifth\""};
    // Each file starts with its own mark, and every line ends in a line feed.
    QByteArray words = mark.toUtf8(), definitions = mark.toUtf8();
    for (const auto &[word, definition] : entries) {
        words += word.toUtf8() + '\n';
        definitions += definition.toUtf8() + '\n';
    }
    LessonFolder folder;
    folder.write("wordlist7.txt", words);
    folder.write("definitions7.txt", definitions);
    folder.writeLesson(1, "a");
    Windows w;
    ModalWatcher boxes;
    auto *editor = static_cast<Form5 *>(w.show("Form5"));
    Entry f(editor);

    name(editor, "Wordlist 7");
    QCOMPARE(f.Text2->text(), entries[0].first);
    QCOMPARE(f.Text3->exactText(), entries[0].second);
    // Untouched, the entry is no change: another wordlist shows without a question.
    name(editor, "Wordlist 1");
    QCOMPARE(boxes.take(), QStringList());
    QCOMPARE(f.Text2->text(), QString("aw1"));

    name(editor, "Wordlist 7");
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(f.Text2->text(), entries[k].first);
        QCOMPARE(f.Text3->exactText(), entries[k].second);
        // Clicking through all ten without changes still saves, and the checks below want the
        // files back byte for byte.
        QTest::mouseClick(f.Command1, Qt::LeftButton);
    }
    QCOMPARE(boxes.take(), QStringList{"Wordlist 7 was saved."});
    QCOMPARE(folderContents().value("wordlist7.txt"), words);
    QCOMPARE(folderContents().value("definitions7.txt"), definitions);
}

void TestMaintenance::editorKeepsTakenEntriesWhenNamedAgain_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Enter") << Qt::Key_Return;
    QTest::newRow("Tab") << Qt::Key_Tab;
}

void TestMaintenance::editorKeepsTakenEntriesWhenNamedAgain()
{
    QFETCH(Qt::Key, key);
    LessonFolder folder;
    folder.writeLesson(7, "g");
    Windows w;
    ModalWatcher boxes;
    auto *editor = static_cast<Form5 *>(w.show("Form5"));
    Entry f(editor);
    name(editor, "Wordlist 7");
    Entries expected = tagged("g");
    expected[0] = {"n1", "m1"};
    expected[1] = {"n2", "m2"};
    for (int k = 0; k < 2; ++k)
        enter(editor, expected[k].first, expected[k].second);

    // The third entry is untouched; the two taken are the change, and naming
    // the wordlist shown again neither drops them nor asks.
    type(f.Text1, "wordlist 7");
    // Enter and Tab both leave the name box. Because the name is the same wordlist in other
    // spelling, the editor keeps its place and both taken entries.
    QTest::keyClick(f.Text1, key);
    QCOMPARE(boxes.take(), QStringList());
    QCOMPARE(editor->session().taken(), 2);
    QCOMPARE(f.Text2->text(), QString("gw3"));
    QCOMPARE(f.Text3->exactText(), QString("gd3"));
    QCOMPARE(f.Text2->placeholderText(), QString("word 3 of 10"));
    QCOMPARE(f.Text1->text(), QString("wordlist 7"));

    for (int k = 2; k < 10; ++k)
        QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(boxes.take(), QStringList{"Wordlist 7 was saved."});
    QCOMPARE(readBack(7), expected);
}

void TestMaintenance::editorSavesTwiceWithoutAsking()
{
    LessonFolder folder;
    folder.writeLesson(7, "g");
    Windows w;
    ModalWatcher boxes;
    auto *editor = static_cast<Form5 *>(w.show("Form5"));
    Entry f(editor);
    name(editor, "Wordlist 7");
    // The second round saves over the files of the first, which are its own.
    Entries expected = tagged("g");
    // The second round needs no question about the files changing since they were shown, because
    // the only change came from the editor's own first save.
    for (const char *word : {"first", "second"}) {
        expected[0] = {word, word};
        enter(editor, word, word);
        for (int k = 1; k < 10; ++k)
            QTest::mouseClick(f.Command1, Qt::LeftButton);
        QCOMPARE(boxes.take(), QStringList{"Wordlist 7 was saved."});
        QCOMPARE(readBack(7), expected);
    }
}

void TestMaintenance::nameBoxActsOnlyOnMovingOn_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("shown");

    for (bool changed : {false, true}) {
        const char *state = changed ? "word changed" : "nothing changed";
        // These ways of leaving the name box load Wordlist 1; the other three leave lesson 7
        // loaded.
        for (const char *how : {"Tab", "Shift+Tab", "click into the word box", "click into the definition box", "Enter"})
            QTest::addRow("%s, %s", how, state) << how << changed << true;
        for (const char *how : {"Quit", "close box", "another window activated"})
            QTest::addRow("%s, %s", how, state) << how << changed << false;
    }
}

void TestMaintenance::nameBoxActsOnlyOnMovingOn()
{
    QFETCH(QString, how);
    QFETCH(bool, changed);
    QFETCH(bool, shown);
    LessonFolder folder;
    folder.writeLesson(7, "g");
    folder.writeLesson(1, "a");
    Windows w;
    QPointer<FormWindow> editor = w.show("Form5");
    Entry f(editor);
    ModalWatcher boxes;
    boxes.answers = {"Yes"};
    name(editor, "Wordlist 7");
    if (changed)
        type(f.Text2, "changed");
    const QString word = f.Text2->text();
    type(f.Text1, "Wordlist 1");
    QCOMPARE(boxes.take(), QStringList());

    // Declared before the branches so it outlives the activation check in the last one.
    QWidget other;
    if (how == "Tab")
        QTest::keyClick(f.Text1, Qt::Key_Tab);
    else if (how == "Shift+Tab")
        QTest::keyClick(f.Text1, Qt::Key_Tab, Qt::ShiftModifier);
    else if (how == "click into the word box")
        QTest::mouseClick(f.Text2, Qt::LeftButton);
    else if (how == "click into the definition box")
        QTest::mouseClick(f.Text3->viewport(), Qt::LeftButton);
    else if (how == "Enter")
        QTest::keyClick(f.Text1, Qt::Key_Return);
    else if (how == "Quit") {
        QTest::mouseClick(child(editor, "Command2"), Qt::LeftButton);
        QVERIFY(!editor->isVisible());
        w.show("Form5");
    } else if (how == "close box") {
        editor->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!editor);
        QCOMPARE(boxes.take(), QStringList());
        // A closed window is deleted along with its typing, so there is nothing left to check.
        return;
    } else {
        other.show();
        QApplication::setActiveWindow(&other);
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.show("Form5");
    }
    QApplication::processEvents();

    if (shown) {
        // The queued Yes answers the question, so in every shown case the first entry of lesson 1
        // appears.
        QCOMPARE(boxes.take(), changed ? QStringList{"Your changes to Wordlist 7 are not saved. Drop them and show "
                                                     "Wordlist 1?"}
                                       : QStringList());
        QCOMPARE(f.Text2->text(), QString("aw1"));
        QCOMPARE(f.Text3->exactText(), QString("ad1"));
    } else {
        QCOMPARE(boxes.take(), QStringList());
        QCOMPARE(f.Text2->text(), word);
        QCOMPARE(f.Text3->exactText(), QString("gd1"));
        // The name box shows the new name while lesson 7 stays loaded and the typed word stays.
        QCOMPARE(static_cast<Form5 *>(editor.data())->session().lesson(), 7);
    }
    QCOMPARE(f.Text1->text(), QString("Wordlist 1"));
}

void TestMaintenance::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("message");

    const QString badName = "Please type a wordlist name from Wordlist 1 to Wordlist 30.";
    const QString noSuch = "Sorry No Such Wordlist.";
    const QString taken = " already exists. Please type another wordlist name.";
    for (const char *form : {"Form4", "Form5", "Form6"}) {
        // Each bad name is refused with the same message by all three forms, whether it is empty,
        // has no number, is a path, is out of range, has a leading zero, or is a file name.
        for (const char *bad : {"", "Wordlist", "../x", "/tmp/x", "Wordlist 0", "Wordlist 31", "Wordlist 07",
                                "Wordlist 7.txt", "definitions7.txt"})
            QTest::addRow("%s, name \"%s\"", form, bad) << form << bad << "w" << "d" << badName;
    }
    QTest::newRow("adder, taken") << "Form4" << "Wordlist 7" << "w" << "d" << "Wordlist 7" + taken;
    // Lesson 8 has only its definition file, and the adder still counts that name as taken.
    QTest::newRow("adder, half taken") << "Form4" << "Wordlist 8" << "w" << "d" << "Wordlist 8" + taken;
    QTest::newRow("editor, missing") << "Form5" << "Wordlist 9" << "w" << "d" << noSuch;
    QTest::newRow("remover, missing") << "Form6" << "Wordlist 9" << "" << "" << noSuch;
    for (const char *form : {"Form4", "Form5"}) {
        // The adder needs a free name and the editor an existing one, so the word and definition
        // checks are reached in both forms.
        const QString lesson = QString(form) == "Form4" ? "Wordlist 9" : "Wordlist 7";
        QTest::addRow("%s, empty word", form) << form << lesson << "" << "d" << "Please type a word.";
        QTest::addRow("%s, blank word", form) << form << lesson << "   " << "d" << "Please type a word.";
        QTest::addRow("%s, empty definition", form) << form << lesson << "w" << "" << "Please type a definition.";
        QTest::addRow("%s, line breaks only", form) << form << lesson << "w" << "\n \n" << "Please type a definition.";
        QTest::addRow("%s, word begins with a quote", form)
            << form << lesson << "\"hi\"" << "d" << "A word cannot begin with a double quote (\").";
        QTest::addRow("%s, quote and comma", form)
            << form << lesson << "w" << "a \"b\", c"
            << "A definition that holds a comma, or begins or ends with a blank or a tab, cannot hold a double "
               "quote (\").";
    }
}

void TestMaintenance::refusalsWriteNothing()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, word);
    QFETCH(QString, definition);
    QFETCH(QString, message);
    LessonFolder folder;
    folder.writeLesson(7, "g");
    // Writes only the definition file of lesson 8, which is the half-taken case.
    folder.writeLesson(8, "h", false, true);
    folder.writeLesson(1, "a");
    const auto before = folderContents();
    Windows w;
    ModalWatcher boxes;
    boxes.answers = {"Yes"};
    FormWindow *window = w.show(form);

    type(child(window, "Text1"), name);
    QTest::keyClick(child(window, "Text1"), Qt::Key_Tab);
    // The remover has no word or definition boxes, so only its name is typed.
    const bool entries = form != "Form6";
    if (entries) {
        type(child(window, "Text2"), word);
        type(child(window, "Text3"), definition);
    }
    QTest::mouseClick(child(window, "Command1"), Qt::LeftButton);

    QCOMPARE(boxes.take(), QStringList{message});
    // Comparing the whole folder, dot files included, shows that a refusal leaves not even a lock
    // file.
    QCOMPARE(folderContents(), before);
    QCOMPARE(child<QLineEdit>(window, "Text1")->text(), name);
    if (entries) {
        Entry f(window);
        QCOMPARE(f.Text2->text(), word);
        QCOMPARE(f.Text3->exactText(), definition);
        QCOMPARE(static_cast<WordlistForm *>(window)->session().taken(), 0);
    }
}

void TestMaintenance::failedWriteKeepsTheOldPair_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("message");

    QTest::newRow("adder, read-only folder")
        << "Form4" << Obstacle::ReadOnlyFolder << "Wordlist 7 could not be saved (definitions7.txt: Permission denied).";
    QTest::newRow("editor, read-only folder")
        << "Form5" << Obstacle::ReadOnlyFolder << "Wordlist 7 could not be saved (definitions7.txt: Permission denied).";
    QTest::newRow("editor, a folder in the word file's place")
        << "Form5" << Obstacle::FolderInPlace << "Wordlist 7 could not be saved (wordlist7.txt: Is a directory).";
    QTest::newRow("editor, the lock held by another program")
        << "Form5" << Obstacle::HeldLock
        << "Wordlist 7 could not be saved (.larkspan.lock: Another program is using the folder).";
}

void TestMaintenance::failedWriteKeepsTheOldPair()
{
    QFETCH(QString, form);
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, message);
    const bool readOnly = obstacle == Obstacle::ReadOnlyFolder;
    // In a run that needs it, the read-only case is run again as another user, and the result of
    // that run stands for this one.
    if (readOnly && Unprivileged::needed()) {
        QVERIFY(Unprivileged::rerun());
        return;
    }
    LessonFolder folder;
    folder.writeLesson(6, "f");
    if (form == "Form5")
        folder.writeLesson(7, "g");
    Windows w;
    ModalWatcher boxes;
    auto *window = w.show(form);
    Entry f(window);
    name(window, "Wordlist 7");
    const Entries entries = tagged("n");
    for (int k = 0; k < 9; ++k)
        enter(window, entries[k].first, entries[k].second);
    QCOMPARE(boxes.take(), QStringList());
    // A folder put in the word file's place is a change the editor asks about first.
    QStringList asked;
    if (obstacle == Obstacle::FolderInPlace) {
        QVERIFY(QFile::remove("wordlist7.txt"));
        QVERIFY(QDir().mkdir("wordlist7.txt"));
        asked = QStringList{"Wordlist 7 has been changed since it was shown. Save over it?"};
        boxes.answers = {"Yes", "Yes"};
    }
    auto before = folderContents();

    {
        // The optionals put the obstacle in place only for the tenth click and take it away at the
        // end of the block. The folder is then writable again and the lock released before the
        // checks.
        std::optional<ReadOnlyFolder> closed;
        std::optional<OtherCopy::HeldLock> held;
        if (readOnly)
            closed.emplace();
        if (obstacle == Obstacle::HeldLock)
            held.emplace();
        enter(window, entries[9].first, entries[9].second);
        QCOMPARE(boxes.take(), asked + QStringList{message});
    }
    if (!readOnly)
        before[".larkspan.lock"] = "";
    QCOMPARE(folderContents(), before);
    // The failed save keeps the nine entries taken and the tenth one still typed.
    QCOMPARE(static_cast<WordlistForm *>(window)->session().taken(), 9);
    QCOMPARE(f.Text2->text(), entries[9].first);
    QCOMPARE(f.Text3->exactText(), entries[9].second);

    // Once the folder takes files again, the same click saves all ten.
    if (obstacle == Obstacle::FolderInPlace)
        QVERIFY(QDir().rmdir("wordlist7.txt"));
    // Clicking again with the same typing saves all ten, and the question about the changed file
    // comes before it once more.
    QTest::mouseClick(f.Command1, Qt::LeftButton);
    QCOMPARE(boxes.take(), asked + QStringList{"Wordlist 7 was saved."});
    QCOMPARE(readBack(7), entries);
}

void TestMaintenance::removerAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("Yes") << "Yes" << Qt::Key_unknown << true;
    QTest::newRow("No") << "No" << Qt::Key_unknown << false;
    QTest::newRow("Enter takes No") << "" << Qt::Key_Return << false;
    QTest::newRow("Esc takes No") << "" << Qt::Key_Escape << false;
}

void TestMaintenance::removerAsksFirst()
{
    QFETCH(QString, answer);
    QFETCH(Qt::Key, key);
    QFETCH(bool, deleted);
    LessonFolder folder;
    // Only the word file of lesson 7 exists, and the remover still deletes it.
    folder.writeLesson(7, "g", true, false);
    folder.writeLesson(17, "q");
    auto expected = folderContents();
    Windows w;
    auto *remover = w.show("Form6");
    // Blanks around the name and the missing space are both accepted.
    type(child(remover, "Text1"), " wordlist7 ");

    const QString question = "Do you really want to delete Wordlist 7?";
    if (key == Qt::Key_unknown) {
        ModalWatcher boxes;
        boxes.answers = {answer};
        QTest::mouseClick(child(remover, "Command1"), Qt::LeftButton);
        // value(0) gives an empty record instead of going out of range if no box appeared.
        QCOMPARE(boxes.seen.value(0).text, question);
        QCOMPARE(boxes.seen[0].title, QString("larkspan"));
        QCOMPARE(boxes.seen[0].icon, QMessageBox::NoIcon);
        QCOMPARE(boxes.seen[0].buttons, QStringList({"Yes", "No"}));
        // Any box after the question is the report of the delete.
        QCOMPARE(boxes.texts().mid(1), deleted ? QStringList{"Wordlist 7 was deleted."} : QStringList());
    } else {
        ModalWatcher boxes;
        boxes.key = key;
        QTest::mouseClick(child(remover, "Command1"), Qt::LeftButton);
        QCOMPARE(boxes.texts(), QStringList{question});
        QCOMPARE(boxes.seen[0].defaultButton, QString("No"));
    }
    if (deleted) {
        expected.remove("wordlist7.txt");
        // A delete leaves an empty lock file; lesson 17 stays untouched in every case.
        expected[".larkspan.lock"] = "";
    }
    QCOMPARE(folderContents(), expected);
}

void TestMaintenance::removerDeletesBothOrNeither_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("message");

    // A delete writes nothing but its record, which is the first thing refused.
    QTest::newRow("read-only folder") << Obstacle::ReadOnlyFolder
                                      << "Wordlist 8 could not be deleted (.larkspan-journal: Permission denied).";
    QTest::newRow("a folder in the definition file's place")
        << Obstacle::FolderInPlace << "Wordlist 8 could not be deleted (definitions8.txt: Is a directory).";
    QTest::newRow("the lock held by another program")
        << Obstacle::HeldLock << "Wordlist 8 could not be deleted (.larkspan.lock: Another program is using the folder).";
}

void TestMaintenance::removerDeletesBothOrNeither()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, message);
    const bool readOnly = obstacle == Obstacle::ReadOnlyFolder;
    if (readOnly && Unprivileged::needed()) {
        QVERIFY(Unprivileged::rerun());
        return;
    }
    LessonFolder folder;
    // In the folder case only the word file is written, and a directory takes the definition
    // file's name.
    folder.writeLesson(8, "h", true, obstacle != Obstacle::FolderInPlace);
    if (obstacle == Obstacle::FolderInPlace)
        QVERIFY(QDir().mkdir("definitions8.txt"));
    const auto before = folderContents();
    Windows w;
    ModalWatcher boxes;
    boxes.answers = {"Yes"};
    auto *remover = w.show("Form6");
    type(child(remover, "Text1"), "Wordlist 8");
    {
        std::optional<ReadOnlyFolder> closed;
        std::optional<OtherCopy::HeldLock> held;
        if (readOnly)
            closed.emplace();
        if (obstacle == Obstacle::HeldLock)
            held.emplace();
        QTest::mouseClick(child(remover, "Command1"), Qt::LeftButton);
    }
    // After the Yes, the failure is reported and the name stays in its box.
    QCOMPARE(boxes.take(), QStringList({"Do you really want to delete Wordlist 8?", message}));
    QCOMPARE(child<QLineEdit>(remover, "Text1")->text(), QString("Wordlist 8"));
    auto after = folderContents();
    // The lock file may or may not remain, so it is left out; everything else must be as before,
    // with both files or neither gone.
    after.remove(".larkspan.lock");
    QCOMPARE(after, before);
}

void TestMaintenance::secondShowActivates_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("adder") << "Form4";
    QTest::newRow("editor") << "Form5";
    QTest::newRow("remover") << "Form6";
}

void TestMaintenance::secondShowActivates()
{
    QFETCH(QString, form);
    Windows w;
    QPointer<FormWindow> window = w.show(form);
    QLineEdit *typed = child<QLineEdit>(window, "Text1");
    typed->setText("typed");
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));

    // The menu's show, once more: the same window, in front and active, untouched.
    struct Raises : QObject
    {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            // A ZOrderChange event means the window was raised. Returning false lets every event
            // pass through unchanged.
            count += event->type() == QEvent::ZOrderChange;
            return false;
        }
    } raises;
    window->installEventFilter(&raises);
    // The show is repeated for the form of this row on the same Windows object, and must return
    // the window already open.
    QCOMPARE(form == "Form4"   ? static_cast<FormWindow *>(FormWindow::showForm(w.adder))
             : form == "Form5" ? static_cast<FormWindow *>(FormWindow::showForm(w.editor))
                               : static_cast<FormWindow *>(FormWindow::showForm(w.remover)),
             window.data());
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(QApplication::activeWindow(), window.data());
    QVERIFY(raises.count > 0);
    QCOMPARE(typed->text(), QString("typed"));
}

void TestMaintenance::messagesArePlainText()
{
    AppMessageBox message;
    ModalWatcher boxes;
    // The empty answer closes the first box with no choice made, and Yes answers the question, so
    // ask returns true.
    boxes.answers = {"", "Yes"};
    message.show(QString("<b>x</b> & y"));
    QVERIFY(message.ask("<i>Delete</i>?"));
    QCOMPARE(boxes.texts(), QStringList({"<b>x</b> & y", "<i>Delete</i>?"}));
    // Both boxes show their text as plain text, so the markup and the ampersand appear as typed.
    QCOMPARE(boxes.seen[0].plain, true);
    QCOMPARE(boxes.seen[1].plain, true);
}

// Unlike the lesson test, which runs without an application, this one needs a QApplication for its
// windows.
QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
