#include "Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace Controls {

QFont sansSerif(qreal points, bool bold)
{
    QFont font;
    // Where the font itself is missing, the closest in width comes next,
    // so that every text still fits its control.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Arial")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    // Lines run down from the top, each centred; the bottom ones are cut.
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setIndent(0);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    return label;
}

QLineEdit *lineEdit(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    // No box has a length limit of its own; Qt's default stops at 32767.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setGeometry(geometry);
    return edit;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    // Outside a dialog, auto-default only lets Enter press the focused button.
    button->setAutoDefault(true);
    button->setDefault(false);
    return button;
}

} // namespace Controls
