#pragma once
// An arrow at the edge of the screen pointing at this object while the main camera cannot see it.
// The arrow lives on the HUD, under the first child of the canvas named "UICameraSpace"; it hides
// while the object is on screen, and while it is behind the camera (no edge points at it).

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace sf::ui {
class Canvas;
class Image;
} // namespace sf::ui

namespace sf::game {

class OffScreenObjectIndicator : public Component {
public:
    static constexpr const char* kHudName = "UICameraSpace";

    std::string indicationSprite = "arrow";
    bool rotateIndicatorTowardsTarget = true;
    float borderSize = 60.0f; // window pixels between the arrow and the edge it sits on

    [[nodiscard]] ui::Image* pointerImage() const;
    [[nodiscard]] Vec3 targetPosition() const noexcept { return startPosition; }

    // Where the arrow goes for a screen point of the object, in window pixels; false while the
    // object is on screen or behind the camera.
    [[nodiscard]] static bool EdgePoint(const Vec3& screenPoint, Vec2 screenSize, float border,
                                        Vec2& out) noexcept;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    Ref<ui::Image> pointer;
    Ref<ui::Canvas> hudCanvas; // its scale turns window pixels into canvas units
    Vec3 startPosition{0.0f};
};

} // namespace sf::game
