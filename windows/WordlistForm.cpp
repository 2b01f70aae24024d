#include "WordlistForm.h"

#include "Controls.h"
#include "DefinitionBox.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

WordlistForm::WordlistForm(const char *name, const QString &caption, const QRect &clientArea, const Layout &layout)
    : FormWindow(name, caption, clientArea)
{
    const QFont labelFont = Controls::sansSerif(8.25, true);
    const QFont boxFont = Controls::sansSerif(layout.boxPoints);

    Label2 = Controls::label(this, "Label2", QStringLiteral("Wordlist Name"), layout.label2);
    Label2->setFont(labelFont);
    Text1 = Controls::lineEdit(this, "Text1", QStringLiteral("Wordlist1"), layout.text1);
    Text1->setFont(boxFont);
    Text1->setAccessibleName(QStringLiteral("Wordlist name"));

    Label3 = Controls::label(this, "Label3", QStringLiteral("Word"), layout.label3);
    Label3->setFont(labelFont);
    Text2 = Controls::lineEdit(this, "Text2", QStringLiteral("acronym"), layout.text2);
    Text2->setFont(boxFont);
    Text2->setAccessibleName(QStringLiteral("Word"));

    Label4 = Controls::label(this, "Label4", QStringLiteral("Definition"), layout.label4);
    Label4->setFont(labelFont);
    Text3 = new DefinitionBox(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Text3->setGeometry(layout.text3);
    Text3->setFont(boxFont);
    Text3->setPlainText(layout.sampleDefinition);
    Text3->setAccessibleName(QStringLiteral("Definition"));

    Command1 = Controls::button(this, "Command1", QStringLiteral("Next Word"), layout.command1);
    Command2 = Controls::button(this, "Command2", layout.quitCaption, layout.command2);

    setTabOrder(Text1, Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, Command1);
    setTabOrder(Command1, Command2);
    Text1->setFocus();

    // Quit keeps what was typed for the next show; the close box discards it.
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
}
