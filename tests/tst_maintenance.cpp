#include "DefinitionBox.h"
#include "Form4.h"
#include "Form5.h"
#include "Form6.h"
#include "LessonFolder.h"
#include "ModalWatcher.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// The three windows, made and shown as the main window's menu does it.
struct Windows
{
    QPointer<Form4> adder;
    QPointer<Form5> editor;
    QPointer<Form6> remover;

    ~Windows()
    {
        delete adder;
        delete editor;
        delete remover;
    }

    FormWindow *show(const QString &name)
    {
        FormWindow *window = nullptr;
        if (name == "Form4")
            window = FormWindow::show(adder);
        else if (name == "Form5")
            window = FormWindow::show(editor);
        else
            window = FormWindow::show(remover);
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qFatal("%s never became active", qPrintable(name));
        return window;
    }
};

template <class T = QWidget>
T *child(QWidget *window, const char *name)
{
    auto *widget = window->findChild<T *>(name);
    if (!widget)
        qFatal("no %s in %s", name, qPrintable(window->objectName()));
    return widget;
}

void press(QWidget *window, Qt::Key key)
{
    QTest::keyClick(window->windowHandle(), key);
}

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
    QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text1"));

    // Enter in a one-line box presses no button.
    for (const QString &box : {QString("Text1"), QString("Text2")}) {
        if (auto *edit = window->findChild<QLineEdit *>(box)) {
            edit->setFocus();
            press(window, Qt::Key_Return);
            QVERIFY(window->isVisible());
        }
    }
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());
    QCOMPARE(QDir().entryList(QDir::Files), QStringList());

    child(window, "Text1")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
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
    QPointer<FormWindow> window = w.show(form);
    auto *name = child<QLineEdit>(window, "Text1");
    QCOMPARE(name->text(), QString("Wordlist1"));
    name->selectAll();
    QTest::keyClicks(name, "Wordlist 9");

    auto *Command2 = child<QPushButton>(window, "Command2");
    QCOMPARE(Command2->text(), quit);
    QTest::mouseClick(Command2, Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(w.show(form), window.data());
    QCOMPARE(name->text(), QString("Wordlist 9"));

    window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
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
    QCOMPARE(QApplication::focusWidget(), child(window, "Command1"));
    QCOMPARE(definition->exactText(), QString("one\ntwo"));
    QCOMPARE(boxes.take(), QStringList());
}

void TestMaintenance::adderAndEditorLookApart()
{
    Form5 editor;
    Form4 adder;
    QCOMPARE(child<QLabel>(&editor, "Label3")->palette().color(QPalette::Window), QColor(192, 192, 192));
    QVERIFY(child<QLabel>(&editor, "Label3")->autoFillBackground());
    QCOMPARE(child<QLabel>(&adder, "Label3")->palette().color(QPalette::Window),
             child<QLabel>(&adder, "Label2")->palette().color(QPalette::Window));
    QCOMPARE(child<QLineEdit>(&editor, "Text1")->font().pointSizeF(), 12.0);
    QCOMPARE(child<QLineEdit>(&adder, "Text1")->font().pointSizeF(), 9.75);
}

QTEST_MAIN(TestMaintenance)
#include "tst_maintenance.moc"
