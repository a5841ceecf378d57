#pragma once
// Short labels that pop up on the HUD, rise and fade: notices at a point of the screen ("Ad not
// ready.") and labels over a point of the world ("New Skin!"). Lives on a full-screen rect of the
// HUD canvas; each label is its own object, destroyed when it has faded.
//
//   FloatingText::Instance()->LaunchScreenPos("Ad Not Loaded.", FloatingText::kRefusal, {0, 0});

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

#include <string_view>

namespace sf::ui {
class Text;
} // namespace sf::ui

namespace sf::game {

class FloatingText : public MonoSingleton<FloatingText> {
public:
    static constexpr Color kRefusal = Colors::white; // "not ready", "not loaded"
    static constexpr Color kReward = Colors::yellow; // what the player just got
    static constexpr float kFontSize = 80.0f;

    // A full-screen host under `canvas`.
    static FloatingText& Create(GameObject& canvas);

    // Over `worldPos` (main camera); with `reuse` the label still shown shrinks away first. It fades
    // `fadeOutDelay` seconds after its rise.
    void Launch(std::string_view text, const Color& color, const Vec3& worldPos, bool reuse,
                float fadeOutDelay);
    // A running count at the host's centre: launches within one rise add up ("+5", then "+10").
    void Launch(int number, const Color& color, const Vec3& worldPos, bool reuse, std::string_view prefix,
                std::string_view postfix);
    // At `screenPos`, canvas units from the host's centre.
    void LaunchScreenPos(std::string_view text, const Color& color, Vec2 screenPos);

    [[nodiscard]] ui::Text* currentCollectingText() const;
    [[nodiscard]] int lastValue() const noexcept { return runningSum; }

private:
    ui::Text& NewLabel(std::string_view text, const Color& color, Vec2 position, float lifetime);
    void ShrinkCurrent(float duration);
    void Rise(ui::Text& label, float height, float fadeDelay);
    [[nodiscard]] Vec2 WorldToLocal(const Vec3& worldPos) const;

    Ref<ui::Text> current;
    int runningSum = 0;
};

} // namespace sf::game
