#pragma once
// Base of everything a canvas draws (Image, Text). A graphic draws its RectTransform's rect; it is a
// pointer target while `raycastTarget` is set. One graphic per object.

#include "engine/core/Color.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace sf::ui {

class DrawListBuilder;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Colors::white; // multiplies the picture
    bool raycastTarget = true;   // pointers stop here and reach the nearest handler up the tree

    [[nodiscard]] RectTransform& rectTransform() const;
    // A second colour factor for the look of a Selectable (pressed, disabled), kept apart from
    // `color` so game code and the control never overwrite each other.
    [[nodiscard]] const Color& tint() const noexcept { return tintColor; }
    void SetTint(const Color& tint) noexcept { tintColor = tint; }

    // Appends the geometry: `toPixels` maps local canvas units to window pixels, `rect` is this
    // graphic's rect, `alpha` the product of the fade groups above.
    virtual void Populate(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, float alpha) = 0;

    // Registers with the object's RectTransform (adding one if needed).
    void Awake() final;

protected:
    // `base` × tint × alpha.
    [[nodiscard]] Color VertexColor(const Color& base, float alpha) const noexcept;
    [[nodiscard]] static Vertex2D MakeVertex(const Mat4& toPixels, Vec2 local, Vec2 uv,
                                             const Color& color) noexcept {
        return {Vec2(toPixels * Vec4(local, 0.0f, 1.0f)), uv, color};
    }

private:
    Color tintColor = Colors::white;
};

} // namespace sf::ui
