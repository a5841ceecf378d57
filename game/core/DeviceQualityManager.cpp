/*
 * Runs two checks side by side: Start reads the remote settings, sets the start resolution and
 * schedules a look at memory and processors, while OnEnable launches a frame-rate sample. Both can
 * end in ApplyLowQuality, which yields to a quality level the player has stored. The static
 * initOnFirst is set when a sample completes and makes later Start calls return at once.
 */
#include "game/core/DeviceQualityManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/SystemInfo.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderResolution.h"
#include "game/core/CameraManager.h"
#include "game/services/RemoteConfigManager.h"

namespace sf::game {

// Either figure alone is enough, and both comparisons are strict: with the defaults, 2048 MB and 4
// processors do not count as weak, 2047 MB does.
bool DeviceQualityManager::IsLowEndDevice(int memoryMegabytes, int processors) const noexcept {
    return memoryMegabytes < drdLowEndRamThreshold || processors < lowEndProcessorCount;
}

bool DeviceQualityManager::IsLowEndFps(float sampledAverageFps) const noexcept {
    return sampledAverageFps < static_cast<float>(lowEndFpsThreshold);
}

void DeviceQualityManager::Start() {
    // The flag outlives the instance, so once a sample has completed, a reloaded scene does not
    // multiply the start factor onto the render scale again.
    if (initOnFirst) return;
    resolutionMultiplier = RemoteConfigManager::ResolutionMultiplier();
    lowEndResolutionMultiplier = RemoteConfigManager::LowEndResolutionMultiplier();
    lowQualityFar = RemoteConfigManager::LowQualityFar();
    drdLowEndRamThreshold = RemoteConfigManager::DrdLowEndRamThreshold();
    lowEndFpsThreshold = RemoteConfigManager::LowEndFpsThreshold();
    AdjustQualityBasedOnDevice();
    StartRoutine(DelayedMemoryCheck());
}

void DeviceQualityManager::OnEnable() { StartRoutine(FPSCounter()); }

void DeviceQualityManager::AdjustQualityBasedOnDevice() { SetResolution(resolutionMultiplier); }

// Comes before FPSCounter starts sampling at 1.5 seconds, so a device weak by its figures is
// normally sampled with low quality already set.
Routine DeviceQualityManager::DelayedMemoryCheck() {
    co_await Wait{0.5f};
    AdjustQualityBasedOnMemory();
}

void DeviceQualityManager::AdjustQualityBasedOnMemory() {
    const int memory = SystemInfo::systemMemorySize();
    const int processors = SystemInfo::processorCount();
    Log::Info("Device: " + std::to_string(memory) + " MB memory, " + std::to_string(processors) + " processors, graphics \"" +
              SystemInfo::graphicsDeviceName() + "\"");
    if (IsLowEndDevice(memory, processors)) ApplyLowQuality();
}

Routine DeviceQualityManager::FPSCounter() {
    co_await Wait{1.0f};
    co_await Wait{0.5f};
    int sum = 0;
    for (int frame = 0; frame < kSampleFrames; ++frame) {
        co_await NextFrame{};
        const float frameTime = Time::unscaledDeltaTime();
        // Each rate is cut to a whole number, so a 0.03 s frame adds 33; a frame of zero time adds
        // nothing but still counts among the 40.
        if (frameTime > 0.0f) sum += static_cast<int>(1.0f / frameTime);
    }
    const float average = static_cast<float>(sum) / static_cast<float>(kSampleFrames);
    SaveToPrefs(average);
    AdjustQualityBasedOnFPS(average);
    initOnFirst = true;
}

void DeviceQualityManager::SaveToPrefs(float sampledAverageFps) { Prefs::SetFloat(FPS_KEY, sampledAverageFps); }

void DeviceQualityManager::AdjustQualityBasedOnFPS(float sampledAverageFps) {
    Log::Info("Sampled Average FPS " + std::to_string(sampledAverageFps));
    // Frames that draw nothing, or whose time was chosen, say nothing about the device.
    if (SystemInfo::graphicsDeviceName().empty() || Time::isFrameTimeSet()) return;
    if (IsLowEndFps(sampledAverageFps)) ApplyLowQuality();
}

void DeviceQualityManager::ApplyLowQuality() {
    if (Prefs::HasKey(kPlayerQualityKey)) {
        Log::Info("Low quality not applied: the player chose quality level " +
                  std::to_string(QualitySettings::GetQualityLevel()));
        return;
    }
    QualitySettings::SetQualityLevel(LOW_QUALITY);
    SetQualityLow();
    SetResolution(lowEndResolutionMultiplier);
}

void DeviceQualityManager::SetQualityLow() {
    Application::SetVSync(false);
    // The event is raised after vsync and the far distance have changed, so listeners find both in
    // place.
    if (CameraManager* cameras = CameraManager::Instance()) cameras->SetFar(lowQualityFar);
    OnDeviceQualitySetLow.Raise();
    Log::Info("Low quality set");
}

// With a scale of 0.8 in force, a multiplier of 0.75 asks for 0.6.
void DeviceQualityManager::SetResolution(float multiplier) {
    // A factor of 1 leaves the render size following the window, so resizing it stays sharp.
    // A share of the window, on top of the one set before, that keeps to its shape when it turns.
    if (multiplier != 1.0f) RenderResolution::SetScale(RenderResolution::scale() * multiplier);
    Log::Info("Screen resolution : " + std::to_string(RenderResolution::width()) + " " +
              std::to_string(RenderResolution::height()));
}

} // namespace sf::game
