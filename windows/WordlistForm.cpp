#include "WordlistForm.h"

#include "Controls.h"
#include "DefinitionBox.h"
#include "LessonText.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

WordlistForm::WordlistForm(const char *name, const QString &caption, const QRect &clientArea, const Layout &layout,
                           WordlistSession::Kind kind)
    : FormWindow(name, caption, clientArea), flow(kind, files), message(this)
{
    const QFont labelFont = Controls::sansSerif(8.25, true);
    const QFont boxFont = Controls::sansSerif(layout.boxPoints);

    Label2 = Controls::label(this, "Label2", QStringLiteral("Wordlist Name"), layout.label2);
    Label2->setFont(labelFont);
    Text1 = Controls::lineEdit(this, "Text1", QStringLiteral("Wordlist1"), layout.text1);
    Text1->setFont(boxFont);
    Text1->setAccessibleName(QStringLiteral("Wordlist name"));

    Label3 = Controls::label(this, "Label3", QStringLiteral("Word"), layout.label3);
    Label3->setFont(labelFont);
    if (layout.wordLabelBackground.isValid()) {
        QPalette palette = Label3->palette();
        palette.setColor(QPalette::Window, layout.wordLabelBackground);
        Label3->setPalette(palette);
    }
    Text2 = Controls::lineEdit(this, "Text2", QStringLiteral("acronym"), layout.text2);
    Text2->setFont(boxFont);
    Text2->setAccessibleName(QStringLiteral("Word"));

    Label4 = Controls::label(this, "Label4", QStringLiteral("Definition"), layout.label4);
    Label4->setFont(labelFont);
    Text3 = new DefinitionBox(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(layout.text3);
    Text3->setFont(boxFont);
    Text3->setPlainText(layout.sampleDefinition);
    Text3->setAccessibleName(QStringLiteral("Definition"));

    Command1 = Controls::button(this, "Command1", QStringLiteral("Next Word"), layout.command1);
    Command2 = Controls::button(this, "Command2", layout.quitCaption, layout.command2);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();
    showEntryNumber();

    // The name box acts on Enter and when the user moves on from it (see
    // eventFilter), not on every loss of focus: Quit, another window and the
    // window's end take the focus too.
    connect(Text1, &QLineEdit::returnPressed, this, &WordlistForm::nameLeft);
    Text1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &WordlistForm::Command1_Click);
    // Quit keeps what was typed for the next show; the close box discards it.
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
}

WordlistForm::~WordlistForm()
{
    // The name box loses the focus as the window goes; nothing may answer that.
    Text1->removeEventFilter(this);
    disconnect(Text1, nullptr, this, nullptr);
}

void WordlistForm::Command1_Click()
{
    follow(flow.nextWord(LessonText::toStdString(Text1->text()), LessonText::toStdString(Text2->text()),
                         LessonText::toStdString(Text3->exactText())));
}

bool WordlistForm::eventFilter(QObject *watched, QEvent *event)
{
    // The focus has already moved when the name box hears of it. Tab and
    // Shift+Tab move on in the window; a click moves on only into the word or
    // definition box, since a click on Next Word names the wordlist itself
    // and a click on Quit must only hide. Focus lost to another window, to a
    // hide or to destruction comes with other reasons. While the window is
    // destroyed the name box is no longer watched.
    if (watched == Text1 && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const QWidget *now = QApplication::focusWidget();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || (reason == Qt::MouseFocusReason && (now == Text2 || now == Text3)))
            nameLeft();
    }
    return FormWindow::eventFilter(watched, event);
}

void WordlistForm::nameLeft()
{
    follow(flow.nameLeft(LessonText::toStdString(Text1->text()), LessonText::toStdString(Text2->text()),
                         LessonText::toStdString(Text3->exactText())));
}

void WordlistForm::follow(const WordlistSession::Reply &reply)
{
    if (reply.fill) {
        Text2->setText(LessonText::toQString(reply.word));
        Text3->setPlainText(LessonText::toQString(reply.definition));
    }
    if (reply.rename)
        Text1->setText(LessonText::toQString(reply.name));
    showEntryNumber();
    if (!reply.message.empty())
        message.show(reply.message);
    if (!reply.question.empty())
        follow(flow.answer(message.ask(QString::fromStdString(reply.question))));
}

void WordlistForm::showEntryNumber()
{
    const QString number = QString::number(flow.taken() + 1) + QStringLiteral(" of ")
        + QString::number(WordlistSession::entryCount);
    Text2->setPlaceholderText(QStringLiteral("word ") + number);
    Text3->setPlaceholderText(QStringLiteral("definition ") + number);
}
