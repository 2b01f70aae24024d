/*
 * Shows a lesson's words as a hint: ten line edits in two columns over a bold caption label, which
 * fill() rewrites each time it is called.
 */
#include "Form2.h"

#include "Controls.h"
#include "Twips.h"

#include <QLabel>
#include <QLineEdit>

Form2::Form2() : FormWindow("Form2", QStringLiteral("Hint"), twips(2955, 3345, 5475, 3135))
{
    // Words 1 to 5 down the left column, 6 to 10 down the right.
    for (int k = 0; k < 10; ++k) {
        const QString name = QStringLiteral("Text") + QString::number(k + 1);
        const int left = k < 5 ? 120 : 3000;
        // For k = 7: left is 3000 and top is 120 + 2 × 480 = 1080, the third box of the right
        // column.
        const int top = 120 + (k % 5) * 480;
        Text[k] = Controls::lineEdit(this, name.toLatin1().constData(), name, twips(left, top, 2295, 420));
        Text[k]->setFont(Controls::sansSerif(9.75));
        Text[k]->setAccessibleName(QStringLiteral("Word ") + QString::number(k + 1));
    }
    Label1 = Controls::label(this, "Label1", QString(), twips(1320, 2640, 2895, 375));
    Label1->setFont(Controls::sansSerif(12, true));
}

void Form2::fill(const QStringList &words, const QString &caption)
{
    // words.value(k) is an empty string past the list's end, so a short list blanks the remaining
    // boxes.
    for (int k = 0; k < 10; ++k)
        Text[k]->setText(words.value(k));
    if (!caption.isNull())
        Label1->setText(caption);
}
