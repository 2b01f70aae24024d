/*
 * Runs the main window: it lays out the lesson list, the definition, answer and score boxes, the
 * hint picture and the labels on a Backdrop. List clicks, Ok clicks and Enter in the answer box go
 * to the Drill. The Drill reads and writes those boxes through the DrillFields overrides here,
 * each of which maps one drill field to one control. Menu items and the hint picture open the
 * secondary windows through FormWindow::showForm. Each of those windows is held in a QPointer that
 * reads null once the window is gone. Closing the window or choosing Exit calls the EndProgram
 * callback.
 */
#include "Form1.h"

#include "Backdrop.h"
#include "Controls.h"
#include "DefinitionBox.h"
#include "Form2.h"
#include "Form4.h"
#include "Form5.h"
#include "Form6.h"
#include "Form7.h"
#include "LessonList.h"
#include "LessonTable.h"
#include "LessonText.h"
#include "PictureBox.h"
#include "Pictures.h"
#include "Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

const char Form1::aboutText[] = "Larkspan\r           by Tolvarre";

// msgBox and random are declared before drill, so both exist when drill takes them. drill also
// gets this as its fields while every widget pointer is still unset, so it must not use the fields
// while it is being built.
Form1::Form1(EndProgram endProgram)
    : msgBox(this), drill(*this, msgBox, random), endProgram(std::move(endProgram))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Larkspan "));
    setWindowIcon(Pictures::windowIcon(objectName()));
    setFont(Controls::sansSerif(8.25));

    auto *client = new Backdrop(this);
    setCentralWidget(client);

    List1 = new LessonList(client);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(twips(3360, 360, 2055, 450));
    List1->setSortingEnabled(false);
    List1->setAccessibleName(QStringLiteral("Lesson list"));
    // Rows are filled in lesson order from 1, so row r holds lesson r + 1. Sorting stays off so
    // that this order, which list1Index() reports, never changes.
    for (int n = 1; n <= LessonTable::lessonCount; ++n)
        List1->addItem(QString::fromStdString(LessonTable::caption(n)));

    auto *Label1 = Controls::label(client, "Label1", QStringLiteral("Select Lesson"), twips(1440, 360, 1815, 450));
    Label1->setFont(Controls::sansSerif(9.75, true));

    Text1 = new DefinitionBox(client);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(twips(120, 1800, 6975, 2415));
    Text1->setFont(Controls::sansSerif(12));
    Text1->setAccessibleName(QStringLiteral("Definition"));

    Text2 = Controls::lineEdit(client, "Text2", QString(), twips(2640, 4800, 2175, 420));
    Text2->setFont(Controls::sansSerif(12));
    Text2->setAlignment(Qt::AlignCenter);
    Text2->setAccessibleName(QStringLiteral("Answer"));

    Command1 = Controls::button(client, "Command1", QStringLiteral("Ok"), twips(3120, 5280, 1215, 495));
    Command1->setAccessibleName(QStringLiteral("Ok"));

    Controls::label(client, "Label2", QStringLiteral("Type the Word Below:"), twips(2760, 4440, 1935, 255));
    Controls::label(client, "Label3", QStringLiteral("Definition"), twips(2400, 1440, 2295, 255));
    Controls::label(client, "Label4", QStringLiteral("Score"), twips(5520, 4800, 1455, 255));

    Text3 = Controls::lineEdit(client, "Text3", QString(), twips(5640, 5160, 1215, 375));
    Text3->setFont(Controls::sansSerif(9.75));
    Text3->setAlignment(Qt::AlignCenter);
    // The box is barely wider than "100 out of 10": its text may use the
    // two pixels that a line edit keeps free inside each side of its border.
    Text3->setTextMargins(-2, 0, -2, 0);
    Text3->setAccessibleName(QStringLiteral("Score"));

    Picture1 = new PictureBox(Pictures::hint(), client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(twips(120, 360, 495, 375));
    Picture1->setAccessibleName(QStringLiteral("Hint"));

    Controls::label(client, "Label5", QStringLiteral("Click on the Lesson in the Listbox"), twips(1560, 0, 3735, 255));
    Controls::label(client, "Label6", QStringLiteral("Hint"), twips(120, 840, 495, 255));
    Label7 = Controls::label(client, "Label7", QString(), twips(2760, 960, 1575, 375));
    Label7->setFont(Controls::sansSerif(9.75));

    setTabOrder(List1, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Command1);
    setTabOrder(Command1, Text3);
    setTabOrder(Text3, Picture1);

    connect(List1, &LessonList::Click, this, [this] { drill.List1_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { drill.Command1_Click(); });
    connect(Picture1, &PictureBox::clicked, this, &Form1::Picture1_Click);
    // The three text boxes pass their events through eventFilter first, for the Ctrl+X and Enter
    // handling.
    for (QWidget *box : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text2), static_cast<QWidget *>(Text3)})
        box->installEventFilter(this);

    createMenus();

    // The client area, below the menu bar, stands where the window table puts it.
    const int menuHeight = menuBar()->sizeHint().height();
    // With a menu bar 20 pixels high, the window's top is twips(1770) - 20 and its height is
    // twips(6255) + 20. That leaves the area under the bar starting at twips(1770) and twips(6255)
    // high.
    setGeometry(twips(1485), twips(1770) - menuHeight, twips(7200), twips(6255) + menuHeight);
}

// A window already deleted reads null in its QPointer, and deleting null does nothing.
Form1::~Form1()
{
    // The secondary windows have no parent: they go with the main window.
    delete form2;
    delete form4;
    delete form5;
    delete form6;
    delete form7;
}

Form2 *Form1::hintWindow() const { return form2; }
Form4 *Form1::adderWindow() const { return form4; }
Form5 *Form1::editorWindow() const { return form5; }
Form6 *Form1::removerWindow() const { return form6; }
Form7 *Form1::helpWindow() const { return form7; }

Form1::EndProgram Form1::defaultEnd()
{
    // Leaves the Qt event loop with exit code 0.
    return [] { QCoreApplication::exit(0); };
}

void Form1::createMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("file"));
    QAction *Exit = file->addAction(QStringLiteral("Exit"), this, &Form1::Exit_Click);
    Exit->setObjectName(QStringLiteral("Exit"));
    // Inside the text boxes Ctrl+X would be Cut; eventFilter lets this shortcut win there.
    Exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));

    QMenu *wordlist = menuBar()->addMenu(QStringLiteral("&Wordlist"));
    wordlist->setObjectName(QStringLiteral("wordlist"));
    wordlist->addAction(QStringLiteral("&Add"), this, &Form1::add_Click)->setObjectName(QStringLiteral("add"));
    wordlist->addAction(QStringLiteral("&Edit"), this, &Form1::edit_Click)->setObjectName(QStringLiteral("edit"));
    wordlist->addAction(QStringLiteral("&Delete"), this, &Form1::delete_Click)->setObjectName(QStringLiteral("delete"));

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("help"));
    help->addAction(QStringLiteral("&How To...."), this, &Form1::how_Click)->setObjectName(QStringLiteral("how"));
    help->addAction(QStringLiteral("&About"), this, &Form1::about_Click)->setObjectName(QStringLiteral("about"));
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends ShortcutOverride before the key press, and a text box would accept it for Cut and
    // keep the key. Ignoring the event lets the Exit shortcut fire, and returning true keeps the
    // box from accepting it after all.
    if (event->type() == QEvent::ShortcutOverride) {
        // Ctrl+X in a text box is Exit, not Cut: let the shortcut have it.
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_X && key->modifiers() == Qt::ControlModifier) {
            event->ignore();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress && watched == Text2
               && typesCarriageReturn(*static_cast<QKeyEvent *>(event))) {
        std::int16_t KeyAscii = 13;
        // The drill acts before Text2 itself handles the key. KeyAscii is a local, so any change
        // the drill makes to it goes no further.
        drill.Text2_KeyPress(KeyAscii);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool Form1::typesCarriageReturn(const QKeyEvent &key)
{
    // Return and keypad Enter, alone or with Shift, and Ctrl+M type
    // character 13; any other modifier makes them type another character or
    // none. The key decides, not its text: not every platform puts the 13 there.
    const Qt::KeyboardModifiers held = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    // Shift+Return leaves no modifier held, so it counts; Ctrl+Shift+M leaves Control, so it
    // counts; Alt+Return leaves Alt, so it does not.
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return held == Qt::NoModifier;
    case Qt::Key_M:
        return held == Qt::ControlModifier;
    default:
        return false;
    }
}

void Form1::closeEvent(QCloseEvent *event)
{
    // Accepting first lets the window close even when endProgram only records the call, as a test
    // observer does.
    event->accept();
    // The program ends with its main window, whatever else is open.
    endProgram();
}

void Form1::setText1(const std::string &text)
{
    Text1->setText(text);
}

std::string Form1::text1() const
{
    return Text1->text();
}

std::string Form1::text2() const
{
    // QString::toStdString encodes the answer as UTF-8.
    return Text2->text().toStdString();
}

void Form1::clearText2()
{
    Text2->clear();
}

void Form1::setText3(const std::string &text)
{
    Text3->setText(QString::fromStdString(text));
}

void Form1::setLabel7(const std::string &caption)
{
    Label7->setText(QString::fromStdString(caption));
}

std::int16_t Form1::list1Index() const
{
    const auto selected = List1->selectedItems();
    // Gives -1 when nothing is selected, otherwise the row counted from 0, in the order the
    // constructor filled.
    return selected.isEmpty() ? -1 : static_cast<std::int16_t>(List1->row(selected.first()));
}

void Form1::about_Click()
{
    // AppMessageBox turns the lone carriage return in aboutText into a line break.
    msgBox.show(QString::fromLatin1(aboutText));
}

void Form1::add_Click()
{
    FormWindow::showForm(form4);
}

void Form1::delete_Click()
{
    FormWindow::showForm(form6);
}

void Form1::edit_Click()
{
    FormWindow::showForm(form5);
}

void Form1::Exit_Click()
{
    endProgram();
}

void Form1::how_Click()
{
    FormWindow::showForm(form7);
}

void Form1::Picture1_Click()
{
    QStringList words;
    // Copies each of the drill's words, converted with LessonText::toQString as the definition is.
    // fill() blanks any box past the last word.
    for (const std::string &word : drill.word)
        words << LessonText::toQString(word);
    // A suffix of no lesson leaves the caption as it was.
    const int n = LessonTable::numberOfSuffix(drill.lesson);
    // fill() runs on the window that showForm hands back, on every click of the picture.
    FormWindow::showForm(form2)->fill(words, n ? QString::fromStdString(LessonTable::caption(n)) : QString());
}
