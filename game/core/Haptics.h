#pragma once
// Vibration feedback over one device kept for the whole process. Every request honours the
// stored vibration switch; the five impact calls all give the same medium impact.

namespace sf {
class HapticsDevice;
struct HapticsDef;
} // namespace sf

namespace sf::game {

class Haptics {
public:
    static void Light();
    static void Medium();
    static void Heavy();
    static void Soft();
    static void Success();
    // Intensity and sharpness 0..1, for `duration` seconds; no fallback pattern.
    static void Continuous(float intensity, float sharpnes, float duration);

    // The process-wide device, made on first use (with a game controller when one is attached).
    [[nodiscard]] static HapticsDevice& Device();
    // Replaces the device (tests use one without a controller).
    static void Install(const HapticsDef& def);
};

} // namespace sf::game
