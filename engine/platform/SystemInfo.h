#pragma once
// The device's figures the game judges its quality by: system memory, logical processors and the
// name of the graphics device. The engine measures the first two when it is made; the executable
// names the graphics device once its renderer runs (empty: nothing is drawn, as headless).
// Tests set the figures of the device they pretend to be.

#include <string>

namespace sf {

class SystemInfo {
public:
    [[nodiscard]] static int systemMemorySize() noexcept; // megabytes
    [[nodiscard]] static int processorCount() noexcept;   // logical processors
    [[nodiscard]] static const std::string& graphicsDeviceName() noexcept;

    // Engine only: this machine's memory and processors.
    static void Measure();
    static void SetGraphicsDeviceName(std::string name);
    static void SetFigures(int memoryMegabytes, int processors) noexcept;
};

} // namespace sf
