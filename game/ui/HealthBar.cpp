/*
 * Builds a health widget out of layered rectangles and a number, then turns health values into a
 * fill, a trailing animation and a text. Create wires the parts into the component's references,
 * and Start looks up the slider and the text if those two are unset. InitializeHealthBar has to
 * run before SetHealth, because the maximum it stores is both the upper clamp and the divisor of
 * the fraction, and it begins at zero.
 */
#include "game/ui/HealthBar.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Extentions.h"
#include "game/core/Palette.h"

#include <algorithm>

namespace sf::game {
namespace {

ui::Image& Face(GameObject& o, const Color& color) {
    ui::Image& face = o.AddComponent<ui::Image>();
    face.sprite = ui::SpriteKit::Get("panel");
    // Sliced drawing keeps the sprite's borders unstretched while the rectangle changes width.
    face.type = ui::Image::Type::Sliced;
    face.color = color;
    face.raycastTarget = false; // a bar over the road must never take the steering finger
    return face;
}

} // namespace

HealthBar& HealthBar::Create(GameObject& parent) {
    const Vec2 size{kWidth * kUnit, kHeight * kUnit};
    GameObject& root = ui::UiFactory::CreateRect(parent, "Health Bar", size);
    Face(root, Palette::Current().healthTrack);
    // The white rectangle is added before the fill so that the fill covers it, and white shows
    // just where the fill has already dropped.
    GameObject& white = ui::UiFactory::CreateRect(root, "White Follow", size);
    Face(white, Colors::white);
    GameObject& fill = ui::UiFactory::CreateFullScreen(root, "Fill");
    Face(fill, Palette::Current().hazard);
    ui::Slider& slider = root.AddComponent<ui::Slider>();
    slider.fillRect = ui::RectTransform::Of(fill);
    slider.SetValueWithoutNotify(1.0f);
    ui::Text& value = ui::UiFactory::CreateLabel(root, "Value", "0", size.y * 0.8f, size);
    value.raycastTarget = false;

    HealthBar& bar = root.AddComponent<HealthBar>();
    bar._whiteFollow = ui::RectTransform::Of(white);
    bar.healthBar = slider;
    bar.healthValueText = value;
    return bar;
}

void HealthBar::Start() {
    if (!healthBar) healthBar = gameObject().GetComponentInChildren<ui::Slider>(true);
    if (!healthValueText) healthValueText = gameObject().GetComponentInChildren<ui::Text>(true);
}

// Sets the numbers and the text; the fill and the white rectangle keep the full size Create gave
// them.
void HealthBar::InitializeHealthBar(float totalHealth) {
    _maxHealth = totalHealth;
    _currentHealth = totalHealth;
    ShowValue();
}

void HealthBar::SetHealth(float health) {
    _currentHealth = std::min(std::max(health, 0.0f), _maxHealth);
    ui::RectTransform* white = _whiteFollow.Get();
    // The exact comparison works because the clamp above yields exactly zero for zero or negative
    // health.
    if (_currentHealth == 0.0f) {
        Tweens::Scale(transform(), 0.0f, kVanishTime);
        // The white rectangle goes at once, so no trail is seen while the rest shrinks.
        if (white) white->transform().SetLocalScale(Vec3(0.0f));
    }
    const float fraction = Fraction();
    if (ui::Slider* slider = healthBar.Get()) slider->SetValueWithoutNotify(fraction + kFillLead);
    ShowValue();
    Trail(fraction);
}

float HealthBar::Fraction() const noexcept {
    // An empty maximum counts as an empty bar rather than a division by zero.
    return _maxHealth > 0.0f ? _currentHealth / _maxHealth : 0.0f;
}

// The cast drops the decimals: 12.9 is passed on as 12.
void HealthBar::ShowValue() {
    if (ui::Text* text = healthValueText.Get())
        text->SetText(Extentions::ToStringShortenedNumber(static_cast<int>(_currentHealth)));
}

void HealthBar::Trail(float fraction) {
    ui::RectTransform* white = _whiteFollow.Get();
    if (!white) return;
    // A trail from an earlier hit may still be running and would go on writing the same position
    // and size, so it is stopped first.
    Tweens::Kill(white->transform());
    Tweens::Kill(*white);
    // In the bar's own frame, so the bar may stand anywhere: the rectangle keeps its left edge
    // on the bar's and ends at the fraction.
    const Vec2 place{Lerp(-1.0f, 0.0f, fraction) * kUnit, white->anchoredPosition().y};
    // At a fraction of 0.5 the width is 220 and the centre is at -110, so the left edge stays at
    // -220, half of the bar's 440.
    const Vec2 size{Lerp(0.0f, kWidth, fraction) * kUnit, kHeight * kUnit};
    Tweens::To(
        *white, [white] { return white->anchoredPosition(); },
        [white](Vec2 p) { white->SetAnchoredPosition(p); }, place, kTrailTime);
    Tweens::To(
        *white, [white] { return white->sizeDelta(); }, [white](Vec2 s) { white->SetSizeDelta(s); }, size,
        kTrailTime);
}

} // namespace sf::game
