#pragma once
// Keeps the game fluid on weak devices: a remotely tuned start factor on the render size, then the
// lowest quality level, no vsync, a short camera far distance and a smaller render size when the
// device is weak by its figures (memory, processors) or a short frame-rate sample comes out low.
// A quality level the player chose in the settings ("QualityLevel") stands above all of that.

#include <string>

#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MonoSingleton.h"

namespace sf::game {

class DeviceQualityManager : public MonoSingleton<DeviceQualityManager> {
public:
    static constexpr int kSampleFrames = 40;
    static constexpr const char* kPlayerQualityKey = "QualityLevel"; // 1..3, the settings' choice

    std::string FPS_KEY = "AVG_FPS";
    int LOW_QUALITY = 0; // engine quality level for weak devices
    float resolutionMultiplier = 1.0f;
    float lowEndResolutionMultiplier = 0.75f;
    float lowQualityFar = 120.0f;     // scene units
    int drdLowEndRamThreshold = 2048; // megabytes
    int lowEndFpsThreshold = 25;      // frames per second
    // Scene value: fewer logical processors than this is a weak device (this platform gives the
    // processor count where a phone gives its clock rate).
    int lowEndProcessorCount = 4;

    static inline Event<> OnDeviceQualitySetLow;
    static inline bool initOnFirst = false; // a frame-rate sample has completed in this run

    [[nodiscard]] bool IsLowEndDevice(int memoryMegabytes, int processors) const noexcept;
    [[nodiscard]] bool IsLowEndFps(float sampledAverageFps) const noexcept;

    void AdjustQualityBasedOnDevice();
    void AdjustQualityBasedOnMemory();
    void AdjustQualityBasedOnFPS(float sampledAverageFps);
    void SetQualityLow();
    void SetResolution(float multiplier);
    void SaveToPrefs(float sampledAverageFps);

    void OnEnable() override;
    void Start() override;

private:
    void ApplyLowQuality();
    Routine DelayedMemoryCheck();
    Routine FPSCounter(); // waits, then StartSampleData's 40 frames
};

} // namespace sf::game
