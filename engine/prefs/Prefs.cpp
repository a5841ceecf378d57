/*
 * Static access to the one Preferences object that Attach last set: opening, reading and writing
 * go through Store to that object, so one must be attached first. The two ranged getters read
 * through the plain ones and clamp the result for the caller without writing it back. They share a
 * set of keys already logged, which Attach empties so that a new store can report the same keys
 * again.
 */
#include "engine/prefs/Prefs.h"

#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace sf {

namespace {

// Not owned: the object must outlive its use here, or be detached with null first.
Preferences* current = nullptr;
std::set<std::string, std::less<>> reportedOutOfRange; // keys said this store

} // namespace

Preferences& Prefs::Store() {
    assert(current && "make an Engine before using preferences");
    return *current;
}

void Prefs::Attach(Preferences* store) noexcept {
    current = store;
    reportedOutOfRange.clear();
}

bool Prefs::Open(const std::string& folder) { return Store().Open(folder); }
bool Prefs::OpenInMemory() { return Store().OpenInMemory(); }
void Prefs::Close() { Store().Close(); }

int Prefs::GetInt(std::string_view key, int fallback) { return Store().GetInt(key, fallback); }
float Prefs::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string Prefs::GetString(std::string_view key, std::string_view fallback) {
    return Store().GetString(key, fallback);
}
bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

int Prefs::GetIntInRange(std::string_view key, int fallback, int min, int max) {
    const int stored = GetInt(key, fallback);
    // Needs min <= max. The fallback is clamped too: with fallback 12 and range 0 to 10, a missing
    // key gives 10.
    const int held = std::clamp(stored, min, max);
    if (held != stored && reportedOutOfRange.insert(std::string(key)).second)
        Log::Warning("preferences: " + std::string(key) + " is " + std::to_string(stored) + ", outside " +
                     std::to_string(min) + " to " + std::to_string(max) + "; " + std::to_string(held) + " is used");
    return held;
}

float Prefs::GetFloatInRange(std::string_view key, float fallback, float min, float max) {
    const float stored = GetFloat(key, fallback);
    // NaN is tested first because its comparisons are false, so a clamp would let it through. As
    // NaN differs from everything, the test below still logs it.
    const float held = std::isnan(stored) ? fallback : std::clamp(stored, min, max);
    if (held != stored && reportedOutOfRange.insert(std::string(key)).second)
        Log::Warning("preferences: " + std::string(key) + " is " + std::to_string(stored) + ", outside " +
                     std::to_string(min) + " to " + std::to_string(max) + "; " + std::to_string(held) + " is used");
    return held;
}

bool Prefs::SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
bool Prefs::SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool Prefs::SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool Prefs::DeleteKey(std::string_view key) { return Store().DeleteKey(key); }
bool Prefs::DeleteAll() { return Store().DeleteAll(); }

} // namespace sf
