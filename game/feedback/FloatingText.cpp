/*
 * Puts a short text on the HUD, lifts it while it grows, then fades it out. The launch calls
 * differ in where the label starts and how high it goes; NewLabel builds it and Rise animates it
 * in each case. Launches share two things: the latest label, which a reusing launch shrinks away,
 * and the running sum, which is cleared when any label completes its rise.
 */
#include "game/feedback/FloatingText.h"

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

#include <string>

namespace sf::game {
namespace {

constexpr float kGrownScale = 1.4f;
constexpr float kGrowTime = 0.4f;
constexpr float kRiseTime = 0.3f;
constexpr float kFadeTime = 0.3f;
constexpr float kScreenRise = 30.0f;
constexpr float kWorldRise = 200.0f;

} // namespace

FloatingText& FloatingText::Create(GameObject& canvas) {
    GameObject& host = ui::UiFactory::CreateFullScreen(canvas, "Floating Text");
    return host.AddComponent<FloatingText>();
}

void FloatingText::Launch(std::string_view text, const Color& color, const Vec3& worldPos, bool reuse,
                          float fadeOutDelay) {
    if (reuse) ShrinkCurrent(0.15f);
    // The label must outlive its animation, since the tweens hold plain references to it. Rise,
    // delay and fade take 0.3 s + delay + 0.3 s, against a lifetime of the delay plus 1 s.
    ui::Text& label = NewLabel(text, color, WorldToLocal(worldPos), fadeOutDelay + 1.0f);
    Rise(label, kWorldRise, fadeOutDelay);
}

void FloatingText::Launch(int number, const Color& color, const Vec3& worldPos, bool reuse,
                          std::string_view prefix, std::string_view postfix) {
    if (reuse) ShrinkCurrent(0.5f);
    static_cast<void>(worldPos); // the count always shows at the host's centre
    std::string text(prefix);
    // The text uses the sum from before this launch, and the sum grows afterwards: 3 and then 4
    // within one rise print 3 and 7.
    text += std::to_string(number + runningSum);
    text += postfix;
    runningSum += number;
    ui::Text& label = NewLabel(text, color, {0.0f, 0.0f}, 1.0f);
    const float screenHeight = ui::RectTransform::Of(gameObject()).rect().size().y;
    // The lift scales with the host: at a height of 1920 units the count rises by 80.
    Rise(label, screenHeight / 24.0f, 0.2f);
}

void FloatingText::LaunchScreenPos(std::string_view text, const Color& color, Vec2 screenPos) {
    ui::Text& label = NewLabel(text, color, screenPos, 1.0f);
    Rise(label, kScreenRise, 0.2f);
}

ui::Text& FloatingText::NewLabel(std::string_view text, const Color& color, Vec2 position, float lifetime) {
    ui::Text& label = ui::UiFactory::CreateLabel(gameObject(), "Floating Label", text, kFontSize);
    label.color = color;
    label.raycastTarget = false;
    ui::RectTransform::Of(label.gameObject()).SetAnchoredPosition(position);
    scene().Destroy(label.gameObject(), lifetime);
    current = label;
    return label;
}

// A label that is gone or marked for destruction is left alone. Rise and fade are tied to the text
// and the growth to its transform, so both are stopped first; a growth still running would pull
// against the shrink. The object itself goes when its original lifetime ends.
void FloatingText::ShrinkCurrent(float duration) {
    ui::Text* shown = current.Get();
    if (!shown || shown->gameObject().isDestroying()) return;
    Tweens::Kill(*shown);
    Tweens::Kill(shown->transform());
    Tweens::Scale(shown->transform(), 0.0f, duration);
}

void FloatingText::Rise(ui::Text& label, float height, float fadeDelay) {
    Tweens::Scale(label.transform(), kGrownScale, kGrowTime);
    ui::RectTransform& rect = ui::RectTransform::Of(label.gameObject());
    const Vec2 start = rect.anchoredPosition();
    Tweens::To(
        label, [&rect] { return rect.anchoredPosition(); }, [&rect](Vec2 p) { rect.SetAnchoredPosition(p); },
        start + Vec2(0.0f, height), kRiseTime)
        .SetEase(Ease::OutQuad)
        .OnComplete([this, &label, fadeDelay] {
            runningSum = 0;
            Tweens::To(
                label, [&label] { return label.color.a; }, [&label](float a) { label.color.a = a; }, 0.0f,
                kFadeTime)
                .SetDelay(fadeDelay);
        });
}

// Falls back to the host's centre when there is no main camera or the point cannot be mapped onto
// the host's rect.
Vec2 FloatingText::WorldToLocal(const Vec3& worldPos) const {
    const Camera* camera = Camera::main();
    if (!camera) return {0.0f, 0.0f};
    const Vec3 screen = camera->WorldToScreenPoint(worldPos);
    Vec2 local{0.0f, 0.0f};
    if (!ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(ui::RectTransform::Of(gameObject()),
                                                                      Vec2(screen), local))
        return {0.0f, 0.0f};
    return local;
}

ui::Text* FloatingText::currentCollectingText() const {
    return current.Get();
}

} // namespace sf::game
