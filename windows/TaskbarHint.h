#pragma once

class QWidget;

namespace TaskbarHint {

// Asks the window manager to give the window no taskbar button. Unlike a
// tool window, the window keeps its own keyboard shortcuts. Call it before
// the window is mapped; it does nothing where the platform has no such hint.
void skipTaskbar(QWidget *window);

} // namespace TaskbarHint
