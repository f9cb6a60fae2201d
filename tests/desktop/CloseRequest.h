#pragma once
// Asks a window to close as a window manager's close button does: the WM_DELETE_WINDOW message of
// WM_PROTOCOLS. Apart from the tests' own files, since Xlib's macros clash with GoogleTest's names.
#include <string>

namespace desktoptest {

// Answers whether the request was sent to the display.
bool RequestClose(const std::string& display, unsigned long window);

}  // namespace desktoptest
