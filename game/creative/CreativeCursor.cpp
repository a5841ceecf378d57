/*
 * Draws a pointer over the game that follows the mouse and turns and scales while the left button
 * is held. Create registers the painted sprite, puts it on a canvas of its own and adds the
 * component, which finds its rectangle in Awake. LateUpdate then places it each frame and starts
 * tweens only when the button changes.
 */
#include "game/creative/CreativeCursor.h"

#include <array>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/SpritePainter.h"
#include "engine/ui/SpriteRecipe.h"
#include "engine/ui/UiFactory.h"

namespace sf::game {
namespace {

using P = ui::SpritePainter;

constexpr Vec2 kTip{14.0f, 118.0f}; // in the sprite's 128 pixels, y up
constexpr Vec2 kSize{110.0f, 110.0f};

// A classic pointer: white with a dark rim, so it reads on a bright road and on a keyed sky.
float PointerShape(Vec2 q) {
    static constexpr std::array<Vec2, 3> head{kTip, Vec2{14.0f, 34.0f}, Vec2{80.0f, 56.0f}};
    // The smaller of two distances joins the shapes: a triangle for the head and a capsule for the
    // stem.
    return std::min(P::Polygon(q, head), P::Capsule(q, {38.0f, 56.0f}, {58.0f, 18.0f}, 9.0f));
}

void PaintPointer(P& p) {
    // Taking 6 off the distance grows the shape by 6 pixels. This dark copy is painted first, so
    // the white one on top leaves just the rim showing.
    p.Fill([](Vec2 q) { return PointerShape(q) - 6.0f; }, Color::FromBytes(20, 24, 40));
    p.Fill([](Vec2 q) { return PointerShape(q); }, Colors::white);
}

constexpr ui::SpriteRecipe kPointer[] = {{"creativeCursor", 128, 128, 0, 0, Color(0.08f, 0.1f, 0.16f, 0.0f), PaintPointer}};

} // namespace

CreativeCursor& CreativeCursor::Create(Scene& scene) {
    // The sprite is registered once by name; a second cursor reuses it.
    if (!ui::SpriteKit::Has("creativeCursor")) ui::SpriteKit::Add(kPointer);
    GameObject& canvas = ui::UiFactory::CreateCanvas(scene, "Creative Cursor Canvas", kSortOrder);
    ui::Image& image = ui::UiFactory::CreateImage(canvas, "Creative Cursor", "creativeCursor", kSize);
    image.raycastTarget = false; // never takes the click it shows
    ui::RectTransform& rect = ui::RectTransform::Of(image.gameObject());
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // Puts the pivot on the tip, about (0.11, 0.92) of the sprite, so the tip stays on the mouse
    // position while the pointer turns and scales.
    rect.SetPivot(kTip / 128.0f);
    return image.gameObject().AddComponent<CreativeCursor>();
}

void CreativeCursor::Awake() { mouseCursor = ui::RectTransform::Of(gameObject()); }

void CreativeCursor::LateUpdate() {
    ui::RectTransform* rect = mouseCursor.Get();
    if (!rect) return;
    Transform& t = rect->transform();
    const bool held = Input::GetMouseButton(MouseButton::Left);
    if (!placed || held != wasHeld) {
        // Stops a turn or scaling still under way, so a quick release does not compete with the
        // press before it.
        Tweens::Kill(t);
        const float seconds = held ? kPressSeconds : kReleaseSeconds;
        // The first placement takes 0 seconds, so the pointer appears in its right pose. The
        // tweens ignore the time scale and keep their pace in slow motion.
        Tweens::LocalRotate(t, {0.0f, 0.0f, held ? kHeldTurn : 0.0f}, placed ? seconds : 0.0f).SetUpdate(true);
        Tweens::Scale(t, held ? kHeldScale : 1.0f, placed ? seconds : 0.0f).SetUpdate(true);
        wasHeld = held;
        placed = true;
    }
    const Vec2 at = Input::mousePosition() + offset;
    // Set every frame, apart from the tweens, which touch only rotation and scale.
    t.SetPosition({at.x, at.y, 0.0f});
}

} // namespace sf::game
