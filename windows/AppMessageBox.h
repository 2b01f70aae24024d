#pragma once

#include "MsgBox.h"

#include <QString>

class QWidget;

// The program's message box: caption "larkspan", no icon, one OK button,
// modal to the whole program.
class AppMessageBox : public MsgBox
{
public:
    explicit AppMessageBox(QWidget *parent = nullptr) : parent(parent) {}

    void show(const std::string &text) override;
    void show(const QString &text);
    // The one question the program asks: Yes or No, No by default.
    bool ask(const QString &question);

    static const char title[];

private:
    QWidget *parent;
};
