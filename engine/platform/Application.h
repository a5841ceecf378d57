#pragma once
// What the game knows of the process it runs in: the platform, the version, where the shipped
// data lies (read-only) and where it may write, whether it is paused, and the request to quit.
// The facts live in the engine's ApplicationState; the executable fills them in at start, and
// the frame loop reads the quit request at the end of every frame.

#include <string>
#include <string_view>

namespace sf {

struct ApplicationState;

class Application {
public:
    // "Linux", "Windows", "Mac OS X", "Android", "iOS", ... as the platform layer names it.
    [[nodiscard]] static std::string_view platform() noexcept;
    [[nodiscard]] static const std::string& version() noexcept;
    [[nodiscard]] static const std::string& contentFolder() noexcept; // shipped data, read-only
    [[nodiscard]] static const std::string& dataFolder() noexcept;    // writable, per user
    // The folder of the running executable, with a trailing '/'; empty when unknown.
    [[nodiscard]] static std::string executableFolder();

    // Hidden, minimised or without focus (the last OnApplicationPause said true).
    [[nodiscard]] static bool isPaused() noexcept;

    // Whether frames should wait for the display (on by default). The frame loop applies a
    // change before the next frame; a driver that cannot wait runs free either way.
    static void SetVSync(bool enabled) noexcept;
    [[nodiscard]] static bool vsync() noexcept;

    // The game says the player can act from this frame on; the frame loop reports how long the
    // start took once that frame is shown.
    static void SetInteractive() noexcept;
    [[nodiscard]] static bool isInteractive() noexcept;

    // Ends the run at the end of the current frame. Safe to call from a signal handler.
    static void Quit() noexcept;
    [[nodiscard]] static bool isQuitRequested() noexcept;

    // Executable and platform layer only.
    static void SetVersion(std::string version);
    static void SetContentFolder(std::string folder);
    static void SetDataFolder(std::string folder);
    static void SetPaused(bool paused) noexcept;
    // Engine only: the facts themselves, for the facades beside this one.
    [[nodiscard]] static ApplicationState& State() noexcept;
    // Engine only: the facts read from now on, with no quit requested; null detaches.
    static void Attach(ApplicationState* state) noexcept;
};

} // namespace sf
