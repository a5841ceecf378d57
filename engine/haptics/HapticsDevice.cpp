/*
 * Turns haptic requests into strengths for a controller's two motors and keeps a ring of recent
 * requests. One-off and continuous requests meet in Submit, which stamps the time, attempts
 * delivery and then records the outcome. The controller is looked up at each delivery, so one
 * plugged in later is picked up without a restart.
 */
#include "engine/haptics/HapticsDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sf {
namespace {

// Controllers barely register pulses shorter than about 50 ms, so even the light tick lasts that long.
constexpr std::array<Rumble, kHapticKindCount> kRumbles = {{
    {0.0f, 0.35f, 0.05f}, // Light: a tick on the fast motor
    {0.4f, 0.5f, 0.08f},  // Medium
    {1.0f, 0.6f, 0.12f},  // Heavy
    {0.5f, 0.0f, 0.08f},  // Soft: a dull thud on the slow motor
    {0.3f, 0.7f, 0.15f},  // Success
}};

// Scales 0..1 to SDL's 16-bit range: 0.35 * 65535 = 22937.25, sent as 22937.
Uint16 MotorStrength(float strength) {
    return static_cast<Uint16>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 65535.0f));
}

} // namespace

HapticsDevice::HapticsDevice(const HapticsDef& hapticsDef) : def(hapticsDef) {}

HapticsDevice::~HapticsDevice() {
    // The controller has to be closed while SDL's controller support is still running. The quit is
    // made only if this object's own start succeeded, because SDL counts starts and quits.
    if (controller) SDL_GameControllerClose(controller);
    if (sdlStarted) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void HapticsDevice::Play(HapticKind kind) {
    Submit({.kind = kind, .rumble = RumbleFor(kind)});
}

void HapticsDevice::PlayContinuous(float intensity, float sharpness, float durationSeconds) {
    // Clamped before storing, so the record shows the values in effect. `kind` keeps its default
    // here and means nothing while `continuous` is set.
    HapticRequest request{.continuous = true,
                          .intensity = std::clamp(intensity, 0.0f, 1.0f),
                          .sharpness = std::clamp(sharpness, 0.0f, 1.0f),
                          .duration = std::max(durationSeconds, 0.0f)};
    request.rumble = RumbleFor(request.intensity, request.sharpness, request.duration);
    Submit(request);
}

Rumble HapticsDevice::RumbleFor(HapticKind kind) noexcept {
    const auto i = static_cast<std::size_t>(kind);
    // The table is indexed by the enum's value, so its rows must stay in the enum's order. A value
    // outside it plays as Medium.
    return i < kRumbles.size() ? kRumbles[i] : kRumbles[static_cast<std::size_t>(HapticKind::Medium)];
}

Rumble HapticsDevice::RumbleFor(float intensity, float sharpness, float seconds) noexcept {
    const float level = std::clamp(intensity, 0.0f, 1.0f), s = std::clamp(sharpness, 0.0f, 1.0f);
    // Each motor stays at full level over half the sharpness range and fades over the other:
    // intensity 0.8 with sharpness 0.25 gives low 0.8 * 1 = 0.8 and high 0.8 * 0.5 = 0.4.
    return {.lowFrequency = level * std::min(1.0f, 2.0f * (1.0f - s)),
            .highFrequency = level * std::min(1.0f, 2.0f * s),
            .seconds = std::max(seconds, 0.0f)};
}

const HapticRequest& HapticsDevice::LastRequest(std::size_t back) const noexcept {
    // `requests` counts up without wrapping to the capacity, so the modulo finds the slot: after
    // 300 requests the last is in 299 % 256 = 43. The subtraction is unsigned, hence the need for
    // back < requests.
    return records[(requests - 1 - back) % kRecordCapacity];
}

void HapticsDevice::Submit(HapticRequest request) {
    request.time = Time::unscaledTime();
    request.frame = Time::frameCount();
    // Delivered before storing so the record carries the result; a failed delivery is recorded as
    // well.
    request.delivered = Deliver(request.rumble);
    records[requests++ % kRecordCapacity] = request;
}

bool HapticsDevice::Deliver(const Rumble& rumble) {
    if (!FindController()) return false;
    const auto ms = static_cast<Uint32>(std::lround(rumble.seconds * 1000.0f));
    return SDL_GameControllerRumble(controller, MotorStrength(rumble.lowFrequency),
                                    MotorStrength(rumble.highFrequency), ms) == 0;
}

// Starts SDL's controller support on first use, drops a controller that was unplugged and opens the
// first one attached. The platform's event pump keeps SDL's list of devices current.
bool HapticsDevice::FindController() {
    if (!def.useController || sdlFailed) return false;
    if (!sdlStarted) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("haptics: no game controller support (") + SDL_GetError() + ")");
            // Remembered so that later requests neither retry the start nor repeat the warning.
            sdlFailed = true;
            return false;
        }
        sdlStarted = true;
    }
    if (controller && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    // The index counts all joysticks, and some may not be game controllers. A failed open leaves
    // the pointer null, so the loop tries the next device.
    for (int i = 0; !controller && i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i)) controller = SDL_GameControllerOpen(i);
    return controller != nullptr;
}

} // namespace sf
