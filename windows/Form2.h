#pragma once

#include "FormWindow.h"

#include <array>

class QLabel;
class QLineEdit;

// The hint window: ten word boxes in two columns over a caption label.
class Form2 : public FormWindow
{
public:
    Form2();

    // Text1 to Text10.
    std::array<QLineEdit *, 10> Text;
    QLabel *Label1;
};
