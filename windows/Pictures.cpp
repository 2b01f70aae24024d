#include "Pictures.h"

#include <QHash>
#include <QIcon>
#include <QPixmap>

namespace Pictures {

const QPixmap &background()
{
    static const QPixmap picture(QStringLiteral(":/background.gif"));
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
