#include "Form1.h"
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

    Form1 form;
    form.show();
    return app.exec();
}
