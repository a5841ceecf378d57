/*
 * Searches the window tree of the default display for an exact title and sends the window found a
 * close request, which its program is free to handle in its own way.
 */
#include "tests/app/WindowCloser.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

namespace sf::test {
namespace {

bool HasTitle(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    // Xlib allocates the name, so it is freed once compared.
    if (!XFetchName(display, window, &name) || !name) return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

// Depth first from `window`; 0 when none is found.
Window Find(Display* display, Window window, const std::string& title) {
    if (HasTitle(display, window, title)) return window;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    // Copied so that Xlib's array can be freed before the recursion, whichever way the loop ends.
    const std::vector<Window> list(children, children + count);
    if (children) XFree(children);
    for (const Window child : list)
        if (const Window found = Find(display, child, title)) return found;
    return 0;
}

} // namespace

bool WindowCloser::Close(const std::string& title) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    const Window window = Find(display, DefaultRootWindow(display), title);
    if (window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        // Format 32 means the data is read as longs, hence data.l below.
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, window, False, NoEventMask, &event);
        // Xlib buffers requests; this pushes the event out.
        XFlush(display);
    }
    XCloseDisplay(display);
    return window != 0;
}

} // namespace sf::test
