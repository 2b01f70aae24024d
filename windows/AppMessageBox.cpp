#include "AppMessageBox.h"

#include <QMessageBox>

const char AppMessageBox::title[] = "larkspan";

void AppMessageBox::show(const std::string &text)
{
    show(QString::fromStdString(text));
}

void AppMessageBox::show(const QString &text)
{
    QString shown = text;
    // A lone carriage return breaks the line, as it does in the About text.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, QLatin1String(title), shown, QMessageBox::Ok, parent);
    // Words and definitions are the user's text, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}
