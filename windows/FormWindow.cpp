#include "FormWindow.h"

#include "Controls.h"
#include "Pictures.h"
#include "TaskbarHint.h"

FormWindow::FormWindow(const char *name, const QString &caption, const QRect &clientArea)
{
    setObjectName(QLatin1String(name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    setWindowIcon(Pictures::windowIcon(objectName()));
    setFont(Controls::sansSerif(8.25));
    setGeometry(clientArea);
}

void FormWindow::showEvent(QShowEvent *event)
{
    // The hint must be on the window before it is mapped, every time,
    // since the window manager drops it when the window is hidden.
    if (!taskbarButton)
        TaskbarHint::skipTaskbar(this);
    Backdrop::showEvent(event);
}
