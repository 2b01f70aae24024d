#include "DefinitionBox.h"

#include "LessonText.h"

#include <QTextDocument>

DefinitionBox::DefinitionBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
}

QString DefinitionBox::exactText() const
{
    // toPlainText() turns non-breaking spaces into blanks; the raw text keeps
    // them and marks line breaks as paragraph separators.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void DefinitionBox::setText(const std::string &text)
{
    // The document turns CR, CRLF, U+2029 and U+FDD0 alike into a line break.
    setPlainText(LessonText::toQString(text));
    setBytes = text;
    shownAfterSet = exactText();
}

std::string DefinitionBox::text() const
{
    // A letter typed and erased, or undone, leaves the text as it was set.
    const QString shown = exactText();
    return shown == shownAfterSet ? setBytes : LessonText::toStdString(shown);
}
