// The least a game's start can be on this machine: an SDL window with its GL ES 3 context
// through the engine's Window, cleared and shown once. Prints the line the start-up benchmark
// waits for, as the game logs it.
#include "engine/platform/Window.h"

#include <GLES3/gl3.h>
#include <chrono>
#include <cmath>
#include <cstdio>

int main() {
    const auto began = std::chrono::steady_clock::now();
    sf::Window window;
    const sf::WindowOpenResult opened = window.Open({"bare window", 540, 960, true, true});
    if (!opened) {
        std::fprintf(stderr, "bare_window: no window: %s\n", opened.detail.c_str());
        return 1;
    }
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    window.SwapBuffers();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    std::printf("first interactive frame after %ld ms, frame 1\n", std::lround(took.count()));
    return 0;
}
