#pragma once
// SIGINT and SIGTERM end the run cleanly: the handler only asks Application to quit, and the
// frame loop stops at the next frame boundary (stored data flushed, quit notices delivered).
// A second signal while the run winds down takes the default action.

namespace sf {

class QuitSignals {
public:
    static void Install();
    // Back to the default actions.
    static void Uninstall();
    // The last signal that asked to quit, 0 for none.
    [[nodiscard]] static int received() noexcept;
};

} // namespace sf
