/*
 * Ties a graphic to its object's RectTransform and mixes its vertex colours.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace sf::ui {

RectTransform& Graphic::rectTransform() const {
    return RectTransform::Of(gameObject());
}

void Graphic::Awake() {
    RectTransform& rt = rectTransform();
    if (Graphic* other = rt.graphic.Get(); other && other != this && !other->isDestroying())
        Log::Warning("UI object '" + gameObject().name() + "' has two graphics; only the last one draws");
    rt.graphic = this;
}

// The fade scales alpha only: base alpha 0.8, tint alpha 0.5 and a fade of 0.5 give 0.2.
Color Graphic::VertexColor(const Color& base, float alpha) const noexcept {
    return {base.r * tintColor.r, base.g * tintColor.g, base.b * tintColor.b, base.a * tintColor.a * alpha};
}

} // namespace sf::ui
