#pragma once

#include "FormWindow.h"

#include <QStringList>

#include <array>

class QLabel;
class QLineEdit;

// The hint window: ten word boxes in two columns over a caption label.
class Form2 : public FormWindow
{
public:
    Form2();

    // Word k into box k; a null caption leaves the label as it was.
    void fill(const QStringList &words, const QString &caption);

private:
    // Text1 to Text10.
    std::array<QLineEdit *, 10> Text;
    QLabel *Label1;
};
