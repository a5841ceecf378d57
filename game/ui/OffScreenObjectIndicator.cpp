/*
 * Keeps an arrow at the screen's edge for an object that is out of view. Start creates the arrow
 * under the HUD canvas's first child, LateUpdate places and turns it, and OnDestroy removes it.
 * EdgePoint makes the decision from plain numbers and needs no scene.
 */
#include "game/ui/OffScreenObjectIndicator.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

constexpr Vec2 kArrowSize{120.0f, 120.0f};

} // namespace

bool OffScreenObjectIndicator::EdgePoint(const Vec3& screenPoint, Vec2 screenSize, float border,
                                         Vec2& out) noexcept {
    // A point behind the camera gets no arrow, and `out` is left untouched.
    if (screenPoint.z < 0.0f) return false;
    // The comparisons are strict, so a point exactly on the edge counts as off screen.
    const bool onScreen = screenPoint.x > 0.0f && screenPoint.x < screenSize.x && screenPoint.y > 0.0f &&
                          screenPoint.y < screenSize.y;
    if (onScreen) return false;
    // With a width of 1080 and a border of 60, x = 1300 becomes 1020. The inner maximum keeps the
    // upper limit from falling below the lower one on a very small screen, which std::clamp does
    // not allow.
    out.x = std::clamp(screenPoint.x, border, std::max(border, screenSize.x - border));
    out.y = std::clamp(screenPoint.y, border, std::max(border, screenSize.y - border));
    return true;
}

void OffScreenObjectIndicator::Start() {
    startPosition = transform().position();
    GameObject* hud = scene().FindByName(kHudName);
    if (!hud || hud->transform().childCount() == 0) {
        Log::Warning("Off-screen arrow: no \"UICameraSpace\" canvas with a child to put it under");
        // The arrow stays unset, and the other methods then do nothing.
        return;
    }
    ui::Image& arrow = ui::UiFactory::CreateImage(hud->transform().GetChild(0).gameObject(), "Pointer",
                                                  indicationSprite, kArrowSize);
    arrow.raycastTarget = false;
    ui::RectTransform& rect = ui::RectTransform::Of(arrow.gameObject());
    // Anchored to the lower left corner, so the edge point can be used as an offset from there.
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    pointer = arrow;
    if (ui::Canvas* canvas = hud->GetComponent<ui::Canvas>()) hudCanvas = *canvas;
    Show(false);
}

void OffScreenObjectIndicator::LateUpdate() {
    ui::Image* arrow = pointer.Get();
    const Camera* camera = Camera::main();
    if (!arrow || !camera) return;
    const Vec3 position = transform().position();
    if (rotateIndicatorTowardsTarget) {
        const Vec3 delta = position - camera->transform().position();
        // Brings the angle into 0 to 360: -90 becomes 270.
        const float degrees = std::fmod(glm::degrees(std::atan2(delta.y, delta.x)) + 360.0f, 360.0f);
        arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    }
    const Vec2 screen(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
    Vec2 edge{0.0f, 0.0f};
    const bool shown = EdgePoint(camera->WorldToScreenPoint(position), screen, borderSize, edge);
    Show(shown);
    if (!shown) return;
    const ui::Canvas* canvas = hudCanvas.Get();
    // The edge point is in pixels but the arrow is placed in canvas units: at a scale factor of 2,
    // pixel 1020 becomes 510. Without a usable factor, 1 avoids a division by zero.
    const float pixelsPerUnit = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    ui::RectTransform::Of(arrow->gameObject()).SetAnchoredPosition(edge / pixelsPerUnit);
}

void OffScreenObjectIndicator::OnDestroy() {
    // The arrow hangs under the HUD and not under this object, so it has to be destroyed
    // separately.
    if (ui::Image* arrow = pointer.Get()) scene().Destroy(arrow->gameObject());
}

void OffScreenObjectIndicator::Show(bool shown) {
    if (ui::Image* arrow = pointer.Get()) arrow->transform().SetLocalScale(Vec3(shown ? 1.0f : 0.0f));
}

ui::Image* OffScreenObjectIndicator::pointerImage() const {
    return pointer.Get();
}

} // namespace sf::game
