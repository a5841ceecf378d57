#pragma once
// Haptic feedback. Every request is recorded; when a game controller is attached it also rumbles.
// SDL's controller support starts only at the first request, and only if the def asks for it; with no
// controller (or no SDL support at all) requests are recorded and nothing else happens.

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/haptics/HapticKind.h"

struct _SDL_GameController;

namespace sf {

struct HapticsDef {
    bool useController = true; // rumble an attached game controller
};

// A controller's two motors: the slow one for weight, the fast one for bite.
struct Rumble {
    float lowFrequency = 0.0f;  // strength 0..1
    float highFrequency = 0.0f; // strength 0..1
    float seconds = 0.0f;
};

struct HapticRequest {
    bool continuous = false;
    HapticKind kind = HapticKind::Medium; // one-off requests
    float intensity = 0.0f, sharpness = 0.0f, duration = 0.0f; // continuous requests: 0..1, 0..1, seconds
    Rumble rumble{};         // what a controller is (or would be) given
    float time = 0.0f;       // Time::unscaledTime() at the request
    std::int64_t frame = 0;  // Time::frameCount() at the request
    bool delivered = false;  // a controller took it
};

class HapticsDevice {
public:
    static constexpr std::size_t kRecordCapacity = 256; // most recent requests kept

    explicit HapticsDevice(const HapticsDef& def = {});
    ~HapticsDevice(); // closes the controller and SDL's controller support if it started them
    HapticsDevice(const HapticsDevice&) = delete;
    HapticsDevice& operator=(const HapticsDevice&) = delete;

    void Play(HapticKind kind);
    // Intensity and sharpness are clamped to [0, 1], the duration to >= 0 seconds.
    void PlayContinuous(float intensity, float sharpness, float durationSeconds);

    [[nodiscard]] static Rumble RumbleFor(HapticKind kind) noexcept;
    // Sharpness moves the strength from the slow motor (0) to the fast one (1); both are full at 0.5.
    [[nodiscard]] static Rumble RumbleFor(float intensity, float sharpness, float seconds) noexcept;

    [[nodiscard]] std::uint64_t requestCount() const noexcept { return requests; } // since construction
    // The `back`-th most recent request (0: the last); requires back < min(requestCount, kRecordCapacity).
    [[nodiscard]] const HapticRequest& LastRequest(std::size_t back = 0) const noexcept;

private:
    void Submit(HapticRequest request);
    bool Deliver(const Rumble& rumble);
    bool FindController();

    HapticsDef def;
    bool sdlStarted = false, sdlFailed = false;
    _SDL_GameController* controller = nullptr;
    std::array<HapticRequest, kRecordCapacity> records{};
    std::uint64_t requests = 0;
};

} // namespace sf
