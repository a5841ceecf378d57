#pragma once
// The root of a screen-space UI tree. It scales a layout made for `referenceResolution` to the
// window: with w = log2(screen width / reference width) and h the same for the height, one canvas
// unit is 2^lerp(w, h, matchWidthOrHeight) pixels. The canvas drives its own Transform (centre of
// the window, that scale), so below it world space is window pixels, origin lower left.
//
// Each frame BuildAll draws every enabled canvas in sort order, each tree in hierarchy order
// (parent before children, children in sibling order): what comes later is on top. Pointer
// raycasts walk the same order, so the last target drawn under a pointer is the one hit.
// Put a canvas on a root object. A button, for instance:
//
//   GameObject& root = scene.CreateGameObject("Canvas");
//   root.AddComponent<Canvas>();
//   GameObject& play = scene.CreateGameObject("Play", &root.transform());
//   RectTransform::Of(play).SetSizeDelta({480, 160}); // canvas units of the 1080 × 1920 layout
//   Image& face = play.AddComponent<Image>();
//   face.sprite = SpriteKit::Get("button");
//   face.type = Image::Type::Sliced;
//   play.AddComponent<Button>().onClick.Subscribe([] { /* ... */ });
//
// and each frame, after LateUpdate: Canvas::BuildAll(drawList), then the renderer draws drawList.

#include "engine/core/DrawList2D.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"

#include <optional>

namespace sf::ui {

class DrawListBuilder;
class Graphic;

class Canvas final : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f}; // canvas units the layout is made for, > 0
    float matchWidthOrHeight = 0.5f;            // 0: scale with the width, 1: with the height; 0..1
    int sortOrder = 0;                          // higher draws later, on top; ties in the order enabled

    // The window pixels covered: Input's screen size unless set here (an off-screen target, a test).
    void SetScreenSize(Vec2 pixels);
    void UseInputScreenSize() noexcept { screenOverride.reset(); }
    [[nodiscard]] Vec2 screenSize() const;
    // Pixels per canvas unit and the canvas size in canvas units, as of the last layout.
    [[nodiscard]] float scaleFactor() const noexcept { return appliedScale; }
    [[nodiscard]] Vec2 size() const noexcept { return appliedScreen / appliedScale; }

    // Applies the screen size and places every rectangle of the tree. Drawing and raycasting do it
    // on their way; call it to read positions before either has run this frame.
    void UpdateLayout();
    // Appends the tree's geometry. The frame uses BuildAll, which also redraws once when a label
    // grew its font's atlas midway (moving the UVs of the labels before it).
    void Build(DrawListBuilder& out);
    // The topmost raycast target under a window pixel whose fade groups all block raycasts, or null.
    [[nodiscard]] Graphic* Raycast(Vec2 pixel);

    // Clears `out`, then draws every enabled canvas in sort order.
    static void BuildAll(DrawList2D& out);
    // The topmost target over all canvases, or null.
    [[nodiscard]] static Graphic* RaycastAll(Vec2 pixel);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Node {
        Mat4 toPixels{1.0f};
        Rect rect;
        GroupEffect effect;
    };

    void ApplyScreen();
    template <typename Visit> void Walk(Visit& visit);
    template <typename Visit> void WalkChildren(const Transform& parent, const Node& node, Visit& visit);
    [[nodiscard]] static bool ContainsPixel(const Mat4& toPixels, const Rect& rect, Vec2 pixel) noexcept;
    static void SortedCanvases();

    std::optional<Vec2> screenOverride;
    Vec2 appliedScreen{1080.0f, 1920.0f};
    float appliedScale = 1.0f;
};

} // namespace sf::ui
