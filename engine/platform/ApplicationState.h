#pragma once
// What one engine knows of its process: the version, the content and data folders, whether it is
// paused, whether frames wait for the display. The engine owns one; Application reads it.

#include <string>

namespace sf {

struct ApplicationState {
    std::string version;
    std::string contentFolder; // shipped data, read-only
    std::string dataFolder;    // writable, per user
    bool paused = false;
    bool vsync = true;
};

} // namespace sf
