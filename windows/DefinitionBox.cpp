#include "DefinitionBox.h"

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
