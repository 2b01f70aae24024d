#include "Form1.h"
#include "LessonPair.h"
#include "Pictures.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larkspan"));
    QApplication::setApplicationVersion(QStringLiteral("1.05"));
    QApplication::setOrganizationName(QStringLiteral("Tolvarre"));
    QApplication::setWindowIcon(Pictures::windowIcon(QStringLiteral("Form1")));

    // A save or delete that was killed is finished before any window reads a
    // lesson; with the lock held elsewhere the window shows after a short
    // wait, and the next change finishes it.
    LessonPair().recover();

    Form1 form;
    form.show();
    return app.exec();
}
