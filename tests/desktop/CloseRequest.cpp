/*
 * Opens its own connection to the display, posts one client message to the window and tears
 * everything down again, so no state outlives a call. A missing library, a missing symbol or a
 * refused connection all end in false.
 */
#include "desktop/CloseRequest.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace desktoptest {

// Xlib is loaded at run time: only this test needs it, and the test binary links nothing more.
bool RequestClose(const std::string& display, unsigned long window) {
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!xlib) return false;
    auto open = reinterpret_cast<Display* (*)(const char*)>(dlsym(xlib, "XOpenDisplay"));
    auto atom = reinterpret_cast<Atom (*)(Display*, const char*, Bool)>(dlsym(xlib, "XInternAtom"));
    auto send =
        reinterpret_cast<Status (*)(Display*, Window, Bool, long, XEvent*)>(dlsym(xlib, "XSendEvent"));
    auto flush = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XFlush"));
    auto close = reinterpret_cast<int (*)(Display*)>(dlsym(xlib, "XCloseDisplay"));
    bool sent = false;
    if (open && atom && send && flush && close) {
        if (Display* d = open(display.c_str())) {
            XEvent e{};
            e.xclient.type = ClientMessage;
            e.xclient.window = window;
            e.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
            e.xclient.format = 32;
            e.xclient.data.l[0] = static_cast<long>(atom(d, "WM_DELETE_WINDOW", False));
            e.xclient.data.l[1] = CurrentTime;
            // With no event mask, the server hands the event to the client that created the
            // window. A nonzero status says only that the event was queued, so callers must still
            // wait for the game to exit.
            sent = send(d, window, False, NoEventMask, &e) != 0;
            flush(d);
            close(d);
        }
    }
    dlclose(xlib);
    return sent;
}

}  // namespace desktoptest
