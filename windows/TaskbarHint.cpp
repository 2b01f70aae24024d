/*
 * Under X11, gives a window the window manager's skip-taskbar state: it reads the window's
 * _NET_WM_STATE atom list, appends the skip atom if absent, writes the list back and flushes.
 * Without XCB support, or off X11, it does nothing.
 */
#include "TaskbarHint.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef LARKSPAN_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t internAtom(xcb_connection_t *connection, const char *name)
{
    // Passing 0 as only_if_exists makes the server create the atom if needed; a failed request
    // yields a null reply, so XCB_ATOM_NONE is returned.
    auto *reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace
#endif

namespace TaskbarHint {

void skipTaskbar(QWidget *window)
{
#ifdef LARKSPAN_HAVE_XCB
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t skip = internAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE)
        return;

    // Qt merges its own states into what the property holds when it maps the window.
    std::vector<xcb_atom_t> atoms;
    auto *reply = xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The value length is in bytes, so three atoms give 12, divided by 4.
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    for (const xcb_atom_t atom : atoms) {
        if (atom == skip)
            return;
    }
    atoms.push_back(skip);
    // Replace mode writes the whole list, old states and the skip atom together.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.data());
    // Flushing sends the request before Qt maps the window.
    xcb_flush(connection);
#else
    (void)window;
#endif
}

} // namespace TaskbarHint
