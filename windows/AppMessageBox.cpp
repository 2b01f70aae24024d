#include "AppMessageBox.h"

#include <QMessageBox>

const char AppMessageBox::title[] = "larkspan";

void AppMessageBox::show(const std::string &text)
{
    show(QString::fromStdString(text));
}

namespace {

int run(const QString &text, QMessageBox::StandardButtons buttons, QWidget *parent)
{
    QString shown = text;
    // A lone carriage return breaks the line, as it does in the About text.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(QMessageBox::NoIcon, QLatin1String(AppMessageBox::title), shown, buttons, parent);
    if (buttons & QMessageBox::No)
        box.setDefaultButton(QMessageBox::No);
    // Words and definitions are the user's text, never markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec();
}

} // namespace

void AppMessageBox::show(const QString &text)
{
    run(text, QMessageBox::Ok, parent);
}

bool AppMessageBox::ask(const QString &question)
{
    return run(question, QMessageBox::Yes | QMessageBox::No, parent) == QMessageBox::Yes;
}
