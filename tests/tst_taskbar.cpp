// Which windows have a taskbar button, read from the X server as a taskbar
// reads it: the _NET_WM_STATE of the real window, in an X server of the
// test's own.

#include "Form1.h"
#include "LessonFolder.h"
#include "XvfbServer.h"

#include <QAction>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstring>

namespace {

// The test's own connection to the server, apart from the program's.
xcb_connection_t *server = nullptr;

xcb_atom_t atom(const char *name)
{
    auto *reply = xcb_intern_atom_reply(server, xcb_intern_atom(server, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

xcb_window_t idOf(QWidget *window)
{
    return static_cast<xcb_window_t>(window->winId());
}

bool skipsTaskbar(QWidget *window)
{
    auto *reply = xcb_get_property_reply(
        server, xcb_get_property(server, 0, idOf(window), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 1024), nullptr);
    bool skips = false;
    if (reply && reply->format == 32) {
        const auto *states = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        const xcb_atom_t skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            skips = skips || states[i] == skip;
    }
    std::free(reply);
    return skips;
}

// What a window manager does when a window is withdrawn.
void dropStates(QWidget *window)
{
    xcb_delete_property(server, idOf(window), atom("_NET_WM_STATE"));
    // The atom's round trip makes sure the server has done it.
    atom("_NET_WM_STATE");
}

QWidget *shownWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == name)
            return window;
    }
    return nullptr;
}

} // namespace

class TestTaskbar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { xcb_disconnect(server); }
    void taskbarButton_data();
    void taskbarButton();
};

void TestTaskbar::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
    server = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(server));
}

void TestTaskbar::taskbarButton_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("button");
    // opener: the menu item that shows the window, "hint" for the hint picture.
    QTest::newRow("main window") << "" << "Form1" << true;
    QTest::newRow("hint window") << "hint" << "Form2" << true;
    QTest::newRow("adder") << "add" << "Form4" << false;
    QTest::newRow("editor") << "edit" << "Form5" << true;
    QTest::newRow("remover") << "delete" << "Form6" << false;
    QTest::newRow("help window") << "how" << "Form7" << false;
}

void TestTaskbar::taskbarButton()
{
    QFETCH(QString, opener);
    QFETCH(QString, window);
    QFETCH(bool, button);
    LessonFolder folder;
    // With no window manager no window becomes active; none needs to here.
    Form1 form([] {});
    form.show();
    const auto open = [&] {
        if (opener == "hint")
            QTest::mouseClick(form.findChild<QWidget *>("Picture1"), Qt::LeftButton);
        else if (!opener.isEmpty())
            form.findChild<QAction *>(opener)->trigger();
    };

    open();
    QWidget *shown = shownWindow(window);
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(skipsTaskbar(shown), !button);
    if (opener.isEmpty())
        return;

    // Hidden and shown again, the window asks for its state anew.
    shown->hide();
    dropStates(shown);
    QVERIFY(!skipsTaskbar(shown));
    open();
    QCOMPARE(shownWindow(window), shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(skipsTaskbar(shown), !button);
}

int main(int argc, char **argv)
{
    XvfbServer xvfb;
    if (xvfb.display.isEmpty()) {
        qCritical("Xvfb did not start");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestTaskbar test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_taskbar.moc"
