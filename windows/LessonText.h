#pragma once

#include <QString>

#include <string>

// Lesson text, UTF-8 in the drill, to and from the widgets. A word or a
// definition may begin with a byte-order mark (U+FEFF), and a box must show
// it as its file holds it; QString::fromStdString and fromUtf8 drop it.
namespace LessonText {

QString toQString(const std::string &text);
std::string toStdString(const QString &text);

} // namespace LessonText
