#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QRect;
class QWidget;

// The look every window shares.
namespace Controls {

QFont sansSerif(qreal points, bool bold = false);

// A label with a fixed single border, its text wrapped at word boundaries
// into lines centred across it from the top down, what does not fit cut off
// at the bottom, opaque unless made transparent.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry);

QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &text, const QRect &geometry);

// Enter presses a button only while it has the focus; no button is a default.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry);

} // namespace Controls
