/*
 * Routes vibration requests to one process-wide device, checking the stored switch at each
 * request, so a changed setting applies from the next call. The device is created on first use
 * unless Install has already supplied one.
 */
#include "game/core/Haptics.h"

#include <memory>

#include "engine/haptics/HapticsDevice.h"
#include "game/core/DataManager.h"

namespace sf::game {
namespace {

// Never destroyed: requests may arrive from objects torn down at exit.
std::unique_ptr<HapticsDevice>& Slot() {
    static auto* slot = new std::unique_ptr<HapticsDevice>();
    return *slot;
}

void Impact() {
    if (DataManager::GetVibration()) Haptics::Device().Play(HapticKind::Medium);
}

} // namespace

HapticsDevice& Haptics::Device() {
    std::unique_ptr<HapticsDevice>& slot = Slot();
    if (!slot) slot = std::make_unique<HapticsDevice>();
    return *slot;
}

// The previous device is destroyed here, so a reference obtained from Device() must not be kept
// across this call.
void Haptics::Install(const HapticsDef& def) { Slot() = std::make_unique<HapticsDevice>(def); }

void Haptics::Light() { Impact(); }
void Haptics::Medium() { Impact(); }
void Haptics::Heavy() { Impact(); }
void Haptics::Soft() { Impact(); }
void Haptics::Success() { Impact(); }

void Haptics::Continuous(float intensity, float sharpnes, float duration) {
    if (DataManager::GetVibration()) Device().PlayContinuous(intensity, sharpnes, duration);
}

} // namespace sf::game
