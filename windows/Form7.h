#pragma once

#include "FormWindow.h"

class QLabel;
class QPushButton;

// The help window: a title, the help text and a closing note, in orange on
// the background picture, and an OK button that puts the window away.
class Form7 : public FormWindow
{
public:
    Form7();

private:
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *Command1;
};
