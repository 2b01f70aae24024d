#include "Pictures.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace Pictures {

const QImage &background()
{
    // The decoder hands back 32-bit pixels; back in its own 256 colours the
    // picture takes a quarter of the memory, and no colour is lost.
    static const QImage picture = QImage(QStringLiteral(":/background.gif")).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    return picture;
}

const QPixmap &hint()
{
    static const QPixmap picture(QStringLiteral(":/hint.bmp"));
    return picture;
}

QIcon windowIcon(const QString &form)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.find(form);
    if (it == icons.end())
        it = icons.insert(form, QIcon(QStringLiteral(":/") + form.toLower() + QStringLiteral(".ico")));
    return *it;
}

} // namespace Pictures
