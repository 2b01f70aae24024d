#include "Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larkspan"));
    QApplication::setApplicationVersion(QStringLiteral("1.05"));
    QApplication::setOrganizationName(QStringLiteral("Tolvarre"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/form1.ico")));

    Form1 form;
    form.show();
    return app.exec();
}
