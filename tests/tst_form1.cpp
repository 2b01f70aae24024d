#include "LessonFolder.h"
#include "MainWindow.h"
#include "ModalWatcher.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace {

QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

} // namespace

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
    void definitionBoxRoundTrip();
    void listLoadsOncePerClick();
    void nothingRunsOnShowOrResize();
};

void TestForm1::windowAndStart()
{
    MainWindow w;
    QCOMPARE(w.form.windowTitle(), QString("Larkspan "));
    QCOMPARE(w.form.centralWidget()->size(), QSize(480, 417));
    QCOMPARE(w.form.centralWidget()->mapToGlobal(QPoint(0, 0)), QPoint(99, 118));
    QCOMPARE(w.List1->count(), 30);
    for (int i = 0; i < 30; ++i)
        QCOMPARE(w.List1->item(i)->text(), QString("Wordlist %1").arg(i + 1));
    QVERIFY(w.List1->selectedItems().isEmpty());
    QVERIFY(!w.List1->isSortingEnabled());
    QVERIFY(w.Text1->exactText().isEmpty() && w.Text2->text().isEmpty() && w.Text3->text().isEmpty());
    QVERIFY(w.Label7->text().isEmpty());
    const QString longAnswer(40000, 'x');
    w.Text2->setText(longAnswer);
    QCOMPARE(w.form.text2(), longAnswer.toStdString());
    w.Text2->clear();
    QCOMPARE(w.form.font().family(), QString("MS Sans Serif"));
    QCOMPARE(w.form.font().pointSizeF(), 8.25);
    QVERIFY(!w.form.windowIcon().isNull());
}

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
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->frameShape(), QFrame::Box);
        QCOMPARE(label->frameShadow(), QFrame::Plain);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QVERIFY(label->wordWrap() && label->autoFillBackground());
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else if (auto *button = qobject_cast<QPushButton *>(control)) {
        QCOMPARE(button->text(), text);
        QVERIFY(!button->isDefault());
    }
}

void TestForm1::tabOrder()
{
    MainWindow w;
    QStringList order;
    QWidget *start = w.form.findChild<QWidget *>("List1");
    QWidget *next = start;
    do {
        if (next->focusPolicy() & Qt::TabFocus && next->isVisible() && next->window() == &w.form)
            order << next->objectName();
        next = next->nextInFocusChain();
    } while (next != start);
    order.removeAll(QString());
    QCOMPARE(order, QStringList({"List1", "Text1", "Text2", "Command1", "Text3", "Picture1"}));
    QCOMPARE(w.form.findChild<QLineEdit *>("Text2")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    QCOMPARE(w.form.findChild<QLineEdit *>("Text3")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

void TestForm1::roadOfOneLesson()
{
    LessonFolder folder;
    folder.writeLesson(3, "c");
    folder.writeLesson(4, "e");
    MainWindow w;
    ModalWatcher boxes;

    w.clickLesson(2);
    QCOMPARE(boxes.take(), QStringList());
    QCOMPARE(w.Label7->text(), QString("Wordlist 3"));
    // A screen reader reads the label as it shows.
    QCOMPARE(QAccessible::queryAccessibleInterface(w.Label7)->text(QAccessible::Name), QString("Wordlist 3"));
    QCOMPARE(w.Text3->text(), QString("0 out of 10"));
    QVERIFY(w.Text1->exactText().startsWith("cd"));

    QStringList asked;
    for (int question = 1; question <= 10; ++question) {
        asked << w.Text1->exactText();
        if (question % 2)
            w.answerWithEnter(w.rightWord());
        else {
            QTest::keyClicks(w.Text2, w.rightWord());
            QTest::mouseClick(w.Command1, Qt::LeftButton);
        }
        if (question < 10) {
            QCOMPARE(w.Text3->text(), QString("%1 out of 10").arg(question));
            QVERIFY(w.Text2->text().isEmpty());
        }
    }
    asked.sort();
    QCOMPARE(asked, QStringList({"cd1", "cd10", "cd2", "cd3", "cd4", "cd5", "cd6", "cd7", "cd8", "cd9"}));
    QCOMPARE(boxes.take(), QStringList(10, "Good Job!") << "You are now on Wordlist 4");
    QCOMPARE(w.Label7->text(), QString("Wordlist 4"));
    QCOMPARE(w.Text3->text(), QString("0 out of 10"));
    QVERIFY(w.Text1->exactText().startsWith("ed"));
    // The list still highlights the lesson chosen last.
    QCOMPARE(w.List1->selectedItems().value(0)->text(), QString("Wordlist 3"));
}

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

    QTest::keyClick(w.Text2, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(boxes.take(), QStringList({"Oops, Not Correct!", "The word was " + word + " ."}));
    QVERIFY(w.Text1->exactText() != first);
    QCOMPARE(w.Text3->text(), QString("0 out of 10"));
    QVERIFY(w.Text2->text().isEmpty());
}

void TestForm1::messageBoxLooksRight()
{
    MainWindow w;
    ModalWatcher boxes;
    QTest::keyClicks(w.Text2, "<b>not</b> markup");
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(boxes.seen.size(), 1);
    const ModalWatcher::Seen box = boxes.seen.first();
    QCOMPARE(box.title, QString("larkspan"));
    QCOMPARE(box.text, QString("Oops, Not Correct!"));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QStringList{"OK"});
    // Before any lesson the second try reveals the empty first word as typed text, not markup.
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    QCOMPARE(boxes.texts().mid(1), QStringList({"Oops, Not Correct!", "The word was  ."}));
}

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
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());

    // With the definition box edited to nothing on the list, Enter in the answer box still judges.
    w.answerWithEnter("x");
    QCOMPARE(boxes.take(), QStringList{"That word isnt even on the list!"});
    QCOMPARE(w.Text2->text(), QString("x"));
}

void TestForm1::definitionBoxRoundTrip()
{
    MainWindow w;
    const std::string tricky = "tab\there, non\u00a0breaking,\nnew line\n\nand a blank line ";
    w.form.setText1(tricky);
    QCOMPARE(w.form.text1(), tricky);
    w.form.setText1("");
    QCOMPARE(w.form.text1(), std::string());
}

void TestForm1::listLoadsOncePerClick()
{
    LessonFolder folder;
    // Only a definition file: every load of lesson 5 says so exactly once.
    folder.writeLesson(5, "f", false, true);
    MainWindow w;
    ModalWatcher boxes;

    w.List1->setFocus();
    QApplication::processEvents();
    QCOMPARE(boxes.take(), QStringList());

    w.clickLesson(4);
    QCOMPARE(boxes.take(), QStringList{"Sorry No Such Wordlist."});
    w.clickLesson(4);
    QCOMPARE(boxes.take(), QStringList{"Sorry No Such Wordlist."});

    // Arrow keys only move the highlight; Enter chooses the highlighted lesson.
    QTest::keyClick(w.List1, Qt::Key_Down);
    QCOMPARE(boxes.take(), QStringList());
    QCOMPARE(w.Label7->text(), QString("Wordlist 5"));
    QTest::keyClick(w.List1, Qt::Key_Return);
    QCOMPARE(boxes.take(), QStringList({"Sorry No Such Wordlist.", "Sorry No Such Definition List."}));
    QCOMPARE(w.Label7->text(), QString("Wordlist 6"));
}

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

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
