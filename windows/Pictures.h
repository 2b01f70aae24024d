#pragma once

class QIcon;
class QImage;
class QPixmap;
class QString;

// The pictures compiled into the program, each decoded once and shared.
namespace Pictures {

const QImage &background();
const QPixmap &hint();
// The icon of a window, by its name: "Form1" (the program icon) to "Form7".
QIcon windowIcon(const QString &form);

} // namespace Pictures
