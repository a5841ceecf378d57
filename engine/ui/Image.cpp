/*
 * Turns a sprite or a plain colour into triangles. Populate mixes the colour, sets the image on
 * the builder before adding geometry, and picks a path by `type`: one quad, a nine-part grid, or a
 * fill along an axis or around the centre. Shapes are worked out in local canvas units, and
 * MakeVertex maps each point to window pixels. Texture coordinates come from SpriteUv, and every
 * path but the bordered grid interpolates them with UvAt.
 */
#include "engine/ui/Image.h"

#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteKit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sf::ui {
namespace {

constexpr float kPi = 3.14159265358979f;

// Where a ray from the centre of `r` at `radians` leaves the rect.
Vec2 RayExit(const Rect& r, float radians) {
    const Vec2 d{std::cos(radians), std::sin(radians)};
    const Vec2 half = r.size() * 0.5f;
    // Each axis gives the distance to its pair of sides and the nearer one wins; an axis the ray
    // barely moves along is skipped to avoid dividing by almost zero. In a 4 by 2 rect at angle 0,
    // x gives 2, y is skipped, and the ray leaves 2 right of the centre.
    float reach = 1e30f;
    if (std::abs(d.x) > 1e-7f) reach = std::min(reach, half.x / std::abs(d.x));
    if (std::abs(d.y) > 1e-7f) reach = std::min(reach, half.y / std::abs(d.y));
    return r.center() + d * reach;
}

// Radians, counter-clockwise from the right with y up, to match RayExit and atan2.
float StartAngle(Image::FillOrigin origin) {
    switch (origin) {
    case Image::FillOrigin::Right:
        return 0.0f;
    case Image::FillOrigin::Top:
        return kPi * 0.5f;
    case Image::FillOrigin::Left:
        return kPi;
    case Image::FillOrigin::Bottom:
        return -kPi * 0.5f;
    }
    return 0.0f;
}

} // namespace

void Image::SetNativeSize() {
    if (!sprite.IsValid()) return;
    rectTransform().SetSize({static_cast<float>(sprite.width), static_cast<float>(sprite.height)});
}

void Image::Populate(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, float alpha) {
    const Color c = VertexColor(color, alpha);
    // Besides saving work, this keeps zero sizes out of the divisions in AspectRect and UvAt.
    if (c.a <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    out.SetImage(sprite.IsValid() ? sprite.image : SpriteKit::White().image);
    switch (type) {
    case Type::Simple: {
        const Rect area = AspectRect(rect);
        DrawQuad(out, toPixels, area, area, SpriteUv(), c);
        break;
    }
    case Type::Sliced:
        DrawSliced(out, toPixels, rect, c);
        break;
    case Type::Filled:
        DrawFilled(out, toPixels, AspectRect(rect), c);
        break;
    }
}

Image::UvRect Image::SpriteUv() const noexcept {
    if (!sprite.IsValid()) {
        // Every corner on the middle of the white sprite: plain colour whatever the geometry.
        const Sprite& white = SpriteKit::White();
        const float u = (static_cast<float>(white.x) + 0.5f * static_cast<float>(white.width)) /
                        static_cast<float>(white.image->width);
        const float v = (static_cast<float>(white.y) + 0.5f * static_cast<float>(white.height)) /
                        static_cast<float>(white.image->height);
        return {u, u, v, v};
    }
    const float w = static_cast<float>(sprite.image->width);
    const float h = static_cast<float>(sprite.image->height);
    // The bottom edge has the larger v: a sprite at y 10, 20 high, in a 100 high image gives
    // vBottom 0.3 and vTop 0.1.
    return {static_cast<float>(sprite.x) / w, static_cast<float>(sprite.x + sprite.width) / w,
            static_cast<float>(sprite.y + sprite.height) / h, static_cast<float>(sprite.y) / h};
}

Rect Image::AspectRect(const Rect& rect) const noexcept {
    if (!preserveAspect || !sprite.IsValid()) return rect;
    const float spriteAspect = static_cast<float>(sprite.width) / static_cast<float>(sprite.height);
    const float rectAspect = rect.width / rect.height;
    // The spare length is shared by the pivot, as the rect sits around it.
    const Vec2 pivot = rectTransform().pivot();
    Rect r = rect;
    // A 100 by 50 sprite in a 100 by 100 rect has aspect 2 against 1, so the height becomes 50 and
    // a pivot y of 0.5 raises the lower edge by 25.
    if (spriteAspect > rectAspect) {
        r.height = rect.width / spriteAspect;
        r.y += (rect.height - r.height) * pivot.y;
    } else {
        r.width = rect.height * spriteAspect;
        r.x += (rect.width - r.width) * pivot.x;
    }
    return r;
}

// `uv` spans the whole of `area`: a point a quarter of the way across, with u from 0.2 to 0.6,
// gets u 0.3.
Vec2 Image::UvAt(const Rect& area, const UvRect& uv, Vec2 local) noexcept {
    const float fx = (local.x - area.x) / area.width;
    const float fy = (local.y - area.y) / area.height;
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.vBottom + (uv.vTop - uv.vBottom) * fy};
}

// `area` carries the full UV range and `part` is the piece drawn, so a smaller part crops the
// picture instead of squeezing it.
void Image::DrawQuad(DrawListBuilder& out, const Mat4& toPixels, const Rect& area, const Rect& part,
                     const UvRect& uv, const Color& c) const {
    if (part.width <= 0.0f || part.height <= 0.0f) return;
    const Vec2 ll = part.min(), ur = part.max();
    const Vec2 ul{ll.x, ur.y}, lr{ur.x, ll.y};
    out.AddQuad(
        {MakeVertex(toPixels, ll, UvAt(area, uv, ll), c), MakeVertex(toPixels, ul, UvAt(area, uv, ul), c),
         MakeVertex(toPixels, ur, UvAt(area, uv, ur), c), MakeVertex(toPixels, lr, UvAt(area, uv, lr), c)});
}

void Image::DrawSliced(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, const Color& c) const {
    const UvRect uv = SpriteUv();
    const bool hasBorder = sprite.IsValid() && (sprite.borderLeft | sprite.borderRight | sprite.borderTop |
                                                sprite.borderBottom) != 0;
    if (!hasBorder) {
        DrawQuad(out, toPixels, rect, rect, uv, c);
        return;
    }
    // The floor keeps a zero or negative scale from collapsing or inverting the borders.
    const float scale = std::max(sliceScale, 1e-4f);
    float left = static_cast<float>(sprite.borderLeft) * scale,
          right = static_cast<float>(sprite.borderRight) * scale;
    float bottom = static_cast<float>(sprite.borderBottom) * scale,
          top = static_cast<float>(sprite.borderTop) * scale;
    // Borders wider than the rect shrink together rather than overlap.
    if (left + right > rect.width) {
        // Borders of 30 and 10 in a width of 20 give k 0.5, so they become 15 and 5 and the middle
        // column vanishes.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float w = static_cast<float>(sprite.image->width), h = static_cast<float>(sprite.image->height);
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
    const std::array<float, 4> ys{rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
    // UV cuts use the sprite's unscaled border pixels: scaling or shrinking a border changes its
    // size on screen, not the texels it shows.
    const std::array<float, 4> us{uv.u0, uv.u0 + static_cast<float>(sprite.borderLeft) / w,
                                  uv.u1 - static_cast<float>(sprite.borderRight) / w, uv.u1};
    const std::array<float, 4> vs{uv.vBottom, uv.vBottom - static_cast<float>(sprite.borderBottom) / h,
                                  uv.vTop + static_cast<float>(sprite.borderTop) / h, uv.vTop};
    // The nine cells share 16 vertices, stored row by row from the bottom left.
    std::array<std::uint32_t, 16> grid{};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            grid[static_cast<size_t>(row * 4 + col)] = out.AddVertex(
                MakeVertex(toPixels, {xs[static_cast<size_t>(col)], ys[static_cast<size_t>(row)]},
                           {us[static_cast<size_t>(col)], vs[static_cast<size_t>(row)]}, c));
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const auto r = static_cast<size_t>(row), k = static_cast<size_t>(col);
            // A missing border or a squeezed-out centre leaves a cell with no area, which gets no
            // triangles.
            if (xs[k + 1] <= xs[k] || ys[r + 1] <= ys[r]) continue;
            const std::uint32_t ll = grid[r * 4 + k], lr = grid[r * 4 + k + 1];
            const std::uint32_t ul = grid[(r + 1) * 4 + k], ur = grid[(r + 1) * 4 + k + 1];
            out.AddTriangle(ll, ul, ur);
            out.AddTriangle(ll, ur, lr);
        }
    }
}

void Image::DrawFilled(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, const Color& c) const {
    const float amount = Clamp01(fillAmount);
    if (amount <= 0.0f) return;
    const UvRect uv = SpriteUv();
    Rect part = rect;
    switch (fillMethod) {
    case FillMethod::Horizontal:
        part.width = rect.width * amount;
        // The filled end stays at the right edge: 0.25 of a 200 wide rect is 50 wide and starts
        // 150 in.
        if (fillOrigin == FillOrigin::Right) part.x = rect.x + rect.width - part.width;
        break;
    case FillMethod::Vertical:
        part.height = rect.height * amount;
        if (fillOrigin == FillOrigin::Top) part.y = rect.y + rect.height - part.height;
        break;
    case FillMethod::Radial360:
        DrawRadial(out, toPixels, rect, amount, c);
        return;
    }
    DrawQuad(out, toPixels, rect, part, uv, c);
}

void Image::DrawRadial(DrawListBuilder& out, const Mat4& toPixels, const Rect& rect, float amount,
                       const Color& c) const {
    // A fan from the centre: the sweep's edges plus every corner inside it, so each triangle's far
    // side lies on one edge of the rect and the covered area is exact.
    const UvRect uv = SpriteUv();
    const float start = StartAngle(fillOrigin);
    // Angles grow counter-clockwise, so a clockwise sweep runs negative; `steps` holds distances
    // along the sweep, which are never negative.
    const float direction = fillClockwise ? -1.0f : 1.0f;
    const float sweep = amount * 2.0f * kPi;
    // Room for the start, up to four corners and the end.
    std::array<float, 6> steps{};
    size_t count = 0;
    steps[count++] = 0.0f;
    const Vec2 half = rect.size() * 0.5f;
    const std::array<Vec2, 4> corners{Vec2{half.x, half.y}, Vec2{-half.x, half.y}, Vec2{-half.x, -half.y},
                                      Vec2{half.x, -half.y}};
    for (const Vec2& corner : corners) {
        // Distance from the start to this corner in the sweep's direction, wrapped to one turn;
        // fmod keeps the sign, hence the added turn below. In a square, clockwise from the top,
        // the upper right corner is at 45 degrees and the upper left at -45, which becomes 315. A
        // quarter fill sweeps 90, so only the first is kept.
        float along = (std::atan2(corner.y, corner.x) - start) * direction;
        along = std::fmod(along, 2.0f * kPi);
        if (along < 0.0f) along += 2.0f * kPi;
        if (along > 0.0f && along < sweep) steps[count++] = along;
    }
    steps[count++] = sweep;
    // Corners were gathered counter-clockwise from the upper right, which need not be sweep order;
    // out of order, the triangles would overlap.
    for (size_t i = 1; i < count; ++i) // at most six: insertion sort
        for (size_t j = i; j > 0 && steps[j - 1] > steps[j]; --j)
            std::swap(steps[j - 1], steps[j]);
    const Vec2 centre = rect.center();
    const std::uint32_t hub = out.AddVertex(MakeVertex(toPixels, centre, UvAt(rect, uv, centre), c));
    std::uint32_t previous = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = RayExit(rect, start + direction * steps[i]);
        const std::uint32_t v = out.AddVertex(MakeVertex(toPixels, p, UvAt(rect, uv, p), c));
        // The first ray has no partner yet. A full turn that keeps all four corners has six rays
        // and makes five triangles.
        if (i > 0) {
            // Counter-clockwise winding whichever way the sweep turns.
            if (fillClockwise)
                out.AddTriangle(hub, v, previous);
            else
                out.AddTriangle(hub, previous, v);
        }
        previous = v;
    }
}

} // namespace sf::ui
