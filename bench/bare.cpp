// The yardstick: a bare Qt Widgets window, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(480, 417);
    window.show();
    return app.exec();
}
