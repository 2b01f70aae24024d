#pragma once

#include "Backdrop.h"

#include <QPointer>

// A secondary window: caption, icon, the background picture, its client
// area at a fixed place. Its close box discards it; hiding keeps it whole.
class FormWindow : public Backdrop
{
public:
    FormWindow(const char *name, const QString &caption, const QRect &clientArea);

    // Creates the window on its first show or after its close box, shows
    // it, and brings it to the front and makes it active when it was shown
    // already, minimised or not.
    template <class Window>
    static Window *showForm(QPointer<Window> &window)
    {
        if (!window)
            window = new Window;
        // A minimised window comes back too: the adder, the remover and the
        // help window have no taskbar button to restore it from.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }

protected:
    // The one window setting some windows switch off: their taskbar button.
    void dropTaskbarButton() { taskbarButton = false; }
    void showEvent(QShowEvent *event) override;

private:
    bool taskbarButton = true;
};
