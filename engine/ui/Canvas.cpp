/*
 * Turns a tree of UI objects into window-pixel geometry and finds the graphic under a pixel, both
 * through one walk, so hits line up with what is drawn. Walk fits the root to the screen, then
 * descends, placing rectangles and combining matrices and fade effects, and hands each active
 * graphic to a visitor that fills the draw list or tests the pixel. Enabled canvases register in a
 * shared static list; the static entry points rebuild a sorted view of it and go through it
 * forwards to draw, backwards to hit-test.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextFont.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sf::ui {
namespace {

// Enabled canvases in the order they were enabled; the sorted view is rebuilt per use and keeps
// its capacity.
std::vector<Ref<Canvas>>& EnabledCanvases() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Holds raw pointers, so it is read only right after SortedCanvases has refilled it.
std::vector<Canvas*>& SortedView() {
    static std::vector<Canvas*> view;
    return view;
}

// Local matrix of a Transform, with an extra uniform scale about its origin (the pivot).
Mat4 LocalMatrix(const Transform& t, float extraScale) {
    // Builds translation · rotation · scale without matrix products: scaling the rotation's
    // columns applies the scale first, about the pivot.
    Mat4 m = glm::mat4_cast(t.localRotation());
    const Vec3 s = t.localScale() * extraScale;
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t.localPosition(), 1.0f);
    return m;
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

void Canvas::SetScreenSize(Vec2 pixels) {
    // Written as a negated test so that NaN is rejected too.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f)) {
        Log::Warning("canvas '" + gameObject().name() +
                     "': screen size must be positive; kept the previous one");
        return;
    }
    screenOverride = pixels;
}

Vec2 Canvas::screenSize() const {
    if (screenOverride) return *screenOverride;
    return {static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight())};
}

void Canvas::UpdateLayout() {
    ApplyScreen();
    const RectTransform& rt = RectTransform::Of(gameObject());
    rt.PlaceChildren(rt.RectIn({}));
}

void Canvas::Build(DrawListBuilder& out) {
    // A fully transparent graphic is skipped but its children are still visited, since a group
    // below that ignores its parents can be visible again.
    auto draw = [&out](Graphic& graphic, const Node& node) {
        if (node.effect.alpha > 0.0f) graphic.Populate(out, node.toPixels, node.rect, node.effect.alpha);
    };
    Walk(draw);
}

Graphic* Canvas::Raycast(Vec2 pixel) {
    Graphic* hit = nullptr;
    auto test = [&hit, pixel](Graphic& graphic, const Node& node) {
        if (graphic.raycastTarget && node.effect.blocksRaycasts &&
            ContainsPixel(node.toPixels, node.rect, pixel))
            hit = &graphic; // later in the walk is drawn on top
    };
    Walk(test);
    return hit;
}

void Canvas::BuildAll(DrawList2D& out) {
    SortedCanvases();
    // A label that adds glyphs can grow its font's atlas, which moves the UVs of labels drawn before
    // it; the second pass sees the atlas at its final size (and lays nothing out again).
    for (int pass = 0; pass < 2; ++pass) {
        const std::uint64_t resizes = TextFont::resizeCount();
        out.Clear();
        DrawListBuilder builder(out);
        for (Canvas* canvas : SortedView())
            canvas->Build(builder);
        if (TextFont::resizeCount() == resizes) break;
    }
}

Graphic* Canvas::RaycastAll(Vec2 pixel) {
    SortedCanvases();
    const std::vector<Canvas*>& view = SortedView();
    for (auto it = view.rbegin(); it != view.rend(); ++it)
        if (Graphic* hit = (*it)->Raycast(pixel)) return hit;
    return nullptr;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject()).drivenByCanvas = true;
    if (transform().parent())
        Log::Warning("canvas '" + gameObject().name() +
                     "' is not on a root object; it is laid out as if it were");
    ApplyScreen();
}

void Canvas::OnEnable() {
    std::vector<Ref<Canvas>>& canvases = EnabledCanvases();
    // A second entry would draw the canvas twice. Disabling removes the entry, so a canvas enabled
    // again goes to the end and lands on top among equal sort orders.
    if (std::find(canvases.begin(), canvases.end(), Ref<Canvas>(this)) == canvases.end())
        canvases.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), Ref<Canvas>(this));
}

void Canvas::ApplyScreen() {
    const Vec2 screen = screenSize();
    // Keeps the divisions below finite when the reference is zero or negative.
    const Vec2 reference = glm::max(referenceResolution, Vec2(1.0f));
    // Blending logarithms makes doubling and halving cancel out. With the 1080 × 1920 reference
    // and a match of 0.5, a 2160 × 960 window gives 1 and -1, so the blend is 0 and the scale 1;
    // 2160 × 1920 gives 1 and 0, so the scale is 2^0.5, about 1.41.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float scale = std::exp2(LerpUnclamped(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
    appliedScreen = screen;
    appliedScale = scale;

    Transform& t = transform();
    const Vec3 position(screen * 0.5f, 0.0f);
    const Vec3 scale3(scale);
    if (t.localPosition() != position) t.SetLocalPosition(position);
    if (t.localScale() != scale3) t.SetLocalScale(scale3);
    if (t.localRotation() != kIdentityRotation) t.SetLocalRotation(kIdentityRotation);
    RectTransform& rt = RectTransform::Of(gameObject());
    rt.drivenByCanvas = true;
    rt.minAnchor = rt.maxAnchor = Vec2(0.0f);
    rt.pivotPoint = Vec2(0.5f);
    rt.deltaSize = screen / scale;
}

template <typename Visit> void Canvas::Walk(Visit& visit) {
    // Has to come first: it sets the root's position, scale and size that the matrix and rectangle
    // below are read from.
    ApplyScreen();
    const RectTransform& rt = RectTransform::Of(gameObject());
    Node node;
    node.toPixels = transform().localToWorldMatrix();
    node.rect = rt.RectIn({});
    if (const CanvasGroup* group = rt.group.Get(); group && group->isActiveAndEnabled())
        node.effect = node.effect.Under(*group);
    if (Graphic* graphic = rt.graphic.Get(); graphic && graphic->isActiveAndEnabled()) visit(*graphic, node);
    WalkChildren(transform(), node, visit);
}

template <typename Visit>
void Canvas::WalkChildren(const Transform& parent, const Node& parentNode, Visit& visit) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        const Transform& t = parent.GetChild(i);
        const GameObject& object = t.gameObject();
        // Leaves out the whole subtree, as the descent happens further down in this loop.
        if (!object.activeInHierarchy() || object.isDestroying()) continue;
        Node node;
        node.effect = parentNode.effect;
        float pressScale = 1.0f;
        Graphic* graphic = nullptr;
        // An object without a RectTransform still passes on its matrix and the inherited effect,
        // but its children are placed in a default rectangle.
        if (const RectTransform* rt = RectTransform::Find(object)) {
            rt->PlaceIn(parentNode.rect);
            node.rect = rt->RectIn(parentNode.rect);
            if (const CanvasGroup* group = rt->group.Get(); group && group->isActiveAndEnabled())
                node.effect = node.effect.Under(*group);
            // The press scale goes into the matrix only, not the Transform, so it resizes the
            // control, its subtree and their touch areas without changing the layout.
            if (const Selectable* control = rt->selectable.Get(); control && control->isActiveAndEnabled())
                pressScale = control->visualScale();
            graphic = rt->graphic.Get();
        }
        node.toPixels = parentNode.toPixels * LocalMatrix(t, pressScale);
        if (graphic && graphic->isActiveAndEnabled()) visit(*graphic, node);
        WalkChildren(t, node, visit);
    }
}

bool Canvas::ContainsPixel(const Mat4& toPixels, const Rect& rect, Vec2 pixel) noexcept {
    // The rect lands on screen as a parallelogram: corner + a·edgeX + b·edgeY with a, b in [0, 1].
    const Vec2 corner(toPixels * Vec4(rect.x, rect.y, 0.0f, 1.0f));
    // With w = 0 the translation drops out and only the edge's direction and length remain.
    const Vec2 edgeX(toPixels * Vec4(rect.width, 0.0f, 0.0f, 0.0f));
    const Vec2 edgeY(toPixels * Vec4(0.0f, rect.height, 0.0f, 0.0f));
    const float area = Cross(edgeX, edgeY);
    if (std::abs(area) < 1e-6f) return false; // collapsed (zero scale, edge-on): nothing to touch
    const Vec2 d = pixel - corner;
    // Crossing with one edge cancels that edge's share of d. For edges (100, 0) and (0, 50) and d
    // = (25, 40), area is 5000, a is 1250 / 5000 = 0.25 and b is 4000 / 5000 = 0.8, so the pixel
    // is inside. Dividing by the signed area keeps this right for mirrored rectangles.
    const float a = Cross(d, edgeY) / area;
    const float b = Cross(edgeX, d) / area;
    return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

void Canvas::SortedCanvases() {
    std::vector<Canvas*>& view = SortedView();
    view.clear();
    for (const Ref<Canvas>& ref : EnabledCanvases())
        if (Canvas* canvas = ref.Get(); canvas && canvas->isActiveAndEnabled()) view.push_back(canvas);
    // Insertion sort: stable, no allocation, and there are only a few canvases.
    for (size_t i = 1; i < view.size(); ++i)
        for (size_t j = i; j > 0 && view[j - 1]->sortOrder > view[j]->sortOrder; --j)
            std::swap(view[j - 1], view[j]);
}

} // namespace sf::ui
