#pragma once
// A picture in a rect: a sprite (or plain colour) times `color`, drawn whole, nine-sliced or
// partly filled (progress bars, countdown rings).

#include "engine/core/Image.h"
#include "engine/ui/Graphic.h"

#include <cstdint>

namespace sf::ui {

class Image final : public Graphic {
public:
    enum class Type : std::uint8_t {
        Simple, // the sprite stretched over the rect
        Sliced, // corners keep their size, edges and centre stretch (the sprite's borders)
        Filled, // only `fillAmount` of the picture, cut by `fillMethod`
    };
    enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: Right, else Left. Vertical: Top, else Bottom. Radial360:
    // the side of the rect the sweep starts from, at its middle.
    enum class FillOrigin : std::uint8_t { Left, Right, Bottom, Top };

    Sprite sprite; // not valid: plain colour (the kit's white texel); the picture must outlive the frame
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;   // Radial360: the sweep turns clockwise on screen
    float fillAmount = 1.0f;     // 0..1 (clamped when drawn)
    bool preserveAspect = false; // Simple and Filled: shrink to the sprite's aspect inside the rect
    float sliceScale = 1.0f;     // Sliced: canvas units per border pixel of the sprite, > 0

    // Sizes the rect to the sprite's pixels (canvas units).
    void SetNativeSize();

    void Populate(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, float alpha) override;

private:
    struct UvRect {
        float u0 = 0.0f, u1 = 0.0f;        // left, right
        float vBottom = 0.0f, vTop = 0.0f; // v grows downwards in the picture
    };
    [[nodiscard]] UvRect SpriteUv() const noexcept;
    [[nodiscard]] Rect AspectRect(const Rect& rect) const noexcept;
    [[nodiscard]] static Vec2 UvAt(const Rect& area, const UvRect& uv, Vec2 local) noexcept;
    void DrawQuad(DrawListBuilder& out, const Mat4& toPixels, const Rect& area, const Rect& part,
                  const UvRect& uv, const Color& c) const;
    void DrawSliced(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, const Color& c) const;
    void DrawFilled(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, const Color& c) const;
    void DrawRadial(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, float amount,
                    const Color& c) const;
};

} // namespace sf::ui
