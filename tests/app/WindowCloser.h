#pragma once
// Asks a top-level window of the X display to close, as a window manager's close button does:
// the WM_DELETE_WINDOW message of the window-manager protocols.

#include <string>

namespace sf::test {

class WindowCloser {
public:
    // False when there is no display or no window with this title.
    static bool Close(const std::string& title);
};

} // namespace sf::test
