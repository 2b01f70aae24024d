#include "WordlistForm.h"

#include "Controls.h"
#include "DefinitionBox.h"
#include "LessonPair.h"
#include "LessonTable.h"
#include "WordlistName.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

WordlistForm::WordlistForm(const char *name, const QString &caption, const QRect &clientArea, const Layout &layout)
    : FormWindow(name, caption, clientArea), message(this)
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
    showEntryNumber(0);

    connect(Command1, &QPushButton::clicked, this, &WordlistForm::Command1_Click);
    // Quit keeps what was typed for the next show; the close box discards it.
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
}

void WordlistForm::restart(int lesson)
{
    current = lesson;
    words.clear();
    definitions.clear();
    showEntryNumber(0);
}

void WordlistForm::Command1_Click()
{
    const int lesson = WordlistName::lessonNumber(Text1->text().toStdString());
    if (!lesson) {
        message.show(QString::fromLatin1(WordlistName::refusal));
        return;
    }
    // Asked at every entry, so nothing is taken for a wordlist that may not be written.
    if (!admits(lesson))
        return;
    if (lesson != current) {
        restart(lesson);
        if (begin(lesson))
            return;
    }

    const QString word = entryText(Text2->text());
    const QString definition = entryText(Text3->exactText());
    const auto blank = [](const QString &text) { return text.trimmed().isEmpty(); };
    if (blank(word)) {
        message.show(QStringLiteral("Please type a word."));
        return;
    }
    if (blank(definition)) {
        message.show(QStringLiteral("Please type a definition."));
        return;
    }
    if (word.contains(QLatin1Char('"')) || definition.contains(QLatin1Char('"'))) {
        message.show(QStringLiteral("A word or definition cannot hold a double quote (\")."));
        return;
    }

    if (words.size() + 1 < entryCount) {
        words << word;
        definitions << definition;
        showEntryNumber(words.size());
        offer(words.size());
        return;
    }
    // The tenth entry stays in the boxes until both files are written.
    QString error;
    if (!LessonPair::write(lesson, words + QStringList{word}, definitions + QStringList{definition}, error)) {
        message.show(QString::fromStdString(LessonTable::caption(lesson)) + QStringLiteral(" could not be saved (")
                     + error + QStringLiteral(")."));
        return;
    }
    saved(lesson);
    message.show(QString::fromStdString(LessonTable::caption(lesson)) + QStringLiteral(" was saved."));
}

void WordlistForm::saved(int)
{
    restart(0);
    offer(0);
}

QString WordlistForm::entryText(QString text)
{
    static const QRegularExpression trailingBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+$"));
    static const QRegularExpression innerBreaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    text.remove(trailingBreaks);
    text.replace(innerBreaks, QStringLiteral(" "));
    return text;
}

void WordlistForm::showEntryNumber(int entry)
{
    const QString number = QString::number(entry + 1) + QStringLiteral(" of ") + QString::number(entryCount);
    Text2->setPlaceholderText(QStringLiteral("word ") + number);
    Text3->setPlaceholderText(QStringLiteral("definition ") + number);
}
