/*
 * Reads and writes device figures kept in the shared ApplicationState, holding none itself;
 * Measure passes SDL's numbers through SetFigures, so measured and hand-set figures get the same
 * limits.
 */
#include "engine/platform/SystemInfo.h"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/Application.h"
#include "engine/platform/ApplicationState.h"

namespace sf {

int SystemInfo::systemMemorySize() noexcept { return Application::State().systemMemoryMegabytes; }
int SystemInfo::processorCount() noexcept { return Application::State().processorCount; }
const std::string& SystemInfo::graphicsDeviceName() noexcept { return Application::State().graphicsDeviceName; }

void SystemInfo::Measure() { SetFigures(SDL_GetSystemRAM(), SDL_GetCPUCount()); }

void SystemInfo::SetGraphicsDeviceName(std::string name) { Application::State().graphicsDeviceName = std::move(name); }

// Clamps instead of rejecting: (-5, 0) is stored as 0 megabytes and 1 processor.
void SystemInfo::SetFigures(int memoryMegabytes, int processors) noexcept {
    ApplicationState& state = Application::State();
    state.systemMemoryMegabytes = std::max(0, memoryMegabytes);
    state.processorCount = std::max(1, processors);
}

} // namespace sf
