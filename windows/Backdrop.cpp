#include "Backdrop.h"

#include "Pictures.h"

#include <QPainter>

Backdrop::Backdrop(QWidget *parent) : QWidget(parent) {}

void Backdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, Pictures::background());
}
