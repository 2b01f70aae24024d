#pragma once

#include "DefinitionBox.h"
#include "Form1.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

// The main window as the user finds it, shown and active, with its parts at
// hand and the program's end replaced by a counter.
struct MainWindow
{
    int ends = 0;
    Form1 form{[this] { ++ends; }};
    QListWidget *List1 = form.findChild<QListWidget *>("List1");
    DefinitionBox *Text1 = form.findChild<DefinitionBox *>("Text1");
    QLineEdit *Text2 = form.findChild<QLineEdit *>("Text2");
    QLineEdit *Text3 = form.findChild<QLineEdit *>("Text3");
    QPushButton *Command1 = form.findChild<QPushButton *>("Command1");
    QLabel *Label7 = form.findChild<QLabel *>("Label7");

    MainWindow()
    {
        form.show();
        activate(&form);
    }

    static void activate(QWidget *window)
    {
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qFatal("%s never became active", qPrintable(window->objectName()));
    }

    QAction *item(const char *name) { return form.findChild<QAction *>(name); }

    void clickLesson(int row)
    {
        QListWidgetItem *item = List1->item(row);
        List1->scrollToItem(item);
        QTest::mouseClick(List1->viewport(), Qt::LeftButton, {}, List1->visualItemRect(item).center());
    }

    void clickHint() { QTest::mouseClick(form.findChild<QWidget *>("Picture1"), Qt::LeftButton); }

    // The word that belongs to the definition on show, in lessons written by
    // LessonFolder::writeLesson: "<tag>d<k>" wants "<tag>w<k>".
    QString rightWord() const
    {
        QString word = Text1->exactText();
        return word.replace(word.indexOf('d'), 1, 'w');
    }

    void answerWithEnter(const QString &typed)
    {
        Text2->setFocus();
        QTest::keyClicks(Text2, typed);
        QTest::keyClick(Text2, Qt::Key_Return);
    }

    void answerPass()
    {
        for (int k = 0; k < 10; ++k)
            answerWithEnter(rightWord());
    }
};
