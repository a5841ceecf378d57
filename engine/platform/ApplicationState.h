#pragma once
// What one engine knows of its process: the version, the content and data folders, whether it is
// paused, whether frames wait for the display, whether the player can act yet, the device's figures. The engine owns one;
// Application and SystemInfo read it.

#include <string>

namespace sf {

struct ApplicationState {
    std::string version;
    std::string contentFolder; // shipped data, read-only
    std::string dataFolder;    // writable, per user
    bool paused = false;
    bool vsync = true;
    bool interactive = false; // the player can act: the start-up is over
    int systemMemoryMegabytes = 0; // SystemInfo's figures
    int processorCount = 1;
    std::string graphicsDeviceName;
};

} // namespace sf
