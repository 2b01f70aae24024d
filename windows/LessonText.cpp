#include "LessonText.h"

#include <QStringDecoder>

namespace LessonText {

QString toQString(const std::string &text)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string toStdString(const QString &text)
{
    // The encoder writes a leading U+FEFF as any other character.
    return text.toStdString();
}

} // namespace LessonText
