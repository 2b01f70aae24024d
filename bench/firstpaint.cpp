// Starts a program and waits for its first paint: the moment its top-level
// window titled TITLE is viewable and shows anything other than the black of
// the X server's root (start the server with -br). Prints the milliseconds
// from the start to that moment, and the program's process id; the program
// is left running.
//   firstpaint TITLE SECONDS PROGRAM [ARGUMENT...]
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {

// xcb hands back replies allocated with malloc, which the caller must free; the unique_ptr frees
// each one on every return, the early ones included.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T *pointer)
{
    // A null pointer from a failed request gives an empty Reply, which every caller tests before
    // use.
    return Reply<T>(pointer, &std::free);
}

std::string title(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // Asks for up to 1024 32-bit units of the property, of any type; when the reply fails, the
    // result is an empty string.
    auto value = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr));
    if (!value)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(value.get())),
                       xcb_get_property_value_length(value.get()));
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // only_if_exists is 0, so the atom is created if the server lacks it; a failed reply gives
    // XCB_ATOM_NONE.
    auto value = reply(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr));
    return value ? value->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The viewable top-level window with that title, or none.
xcb_window_t findWindow(xcb_connection_t *connection, xcb_window_t root, const std::string &wanted, xcb_atom_t netName)
{
    // Only the root's direct children are searched, not their descendants.
    auto tree = reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const xcb_window_t window = children[i];
        // A window matches when either _NET_WM_NAME or WM_NAME equals the wanted title; WM_NAME is
        // read only when the first does not match.
        if (title(connection, window, netName) != wanted && title(connection, window, XCB_ATOM_WM_NAME) != wanted)
            continue;
        auto attributes = reply(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr));
        // A matching window that is not yet viewable is passed over; main calls again on its next
        // pass until the window is mapped.
        if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
            return window;
    }
    return XCB_WINDOW_NONE;
}

bool painted(xcb_connection_t *connection, xcb_window_t window)
{
    auto geometry = reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry)
        return false;
    // Fetches the whole window, sized by its geometry, as a Z-pixmap image.
    auto image = reply(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, 0x00FFFFFF),
        nullptr));
    if (!image)
        return false;
    const uint8_t *data = xcb_get_image_data(image.get());
    const int length = xcb_get_image_data_length(image.get());
    // The first nonzero byte ends the scan; a window still showing the root's black reads as zero
    // bytes throughout.
    for (int i = 0; i < length; ++i) {
        if (data[i] != 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    // Title, seconds and program are required; bad usage exits with 2, failures at run time with
    // 1.
    if (argc < 4) {
        std::fprintf(stderr, "usage: firstpaint TITLE SECONDS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const std::string wanted = argv[1];
    // atoi gives 0 for text that is not a number, so the deadline is zero seconds and the first
    // pass times out.
    const auto deadline = std::chrono::seconds(std::atoi(argv[2]));

    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "firstpaint: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps the roots iterator to the screen xcb_connect reported, so root is that screen's root
    // window.
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t netName = atom(connection, "_NET_WM_NAME");
    // The program gets its own connection, not a copy of ours.
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);

    // The clock starts before fork, so the measured time includes creating the process and the
    // exec.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        // Our output is the measurement alone.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(127);
        // execvp returns only on failure; _exit then ends the child without flushing stdio buffers
        // copied from the parent.
        execvp(argv[3], argv + 3);
        _exit(127);
    }

    xcb_window_t window = XCB_WINDOW_NONE;
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (now - start > deadline) {
            std::fprintf(stderr, "firstpaint: no paint of \"%s\" within %s s\n", argv[1], argv[2]);
            // On timeout the program is stopped, unlike on success, where it is left running.
            kill(pid, SIGTERM);
            return 1;
        }
        // Once found, the window is kept and only its contents are polled on later passes.
        if (window == XCB_WINDOW_NONE)
            window = findWindow(connection, root, wanted, netName);
        if (window != XCB_WINDOW_NONE && painted(connection, window)) {
            // Uses now, taken at the start of this pass, so the time is that of the pass that saw
            // the paint, with a 1 ms sleep between passes.
            const auto ms = std::chrono::duration<double, std::milli>(now - start).count();
            // Prints for example "123.4 5678": milliseconds, then the process id the caller needs
            // to stop the program.
            std::printf("%.1f %d\n", ms, static_cast<int>(pid));
            xcb_disconnect(connection);
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
