/*
 * Paints only the damaged rectangle, copying that same rectangle of the background picture onto
 * it, unscaled.
 */
#include "Backdrop.h"

#include "Pictures.h"

#include <QPaintEvent>
#include <QPainter>

Backdrop::Backdrop(QWidget *parent) : QWidget(parent) {}

void Backdrop::paintEvent(QPaintEvent *event)
{
    // Drawing only event->rect() keeps repaints small, and copying from the same rectangle of the
    // picture keeps it pinned to the top left.
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area, Pictures::background(), area);
}
