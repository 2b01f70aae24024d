#pragma once

#include <QWidget>

// A client area with the background picture at its top left, unscaled;
// beyond the picture the window's own background colour shows.
class Backdrop : public QWidget
{
public:
    explicit Backdrop(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
