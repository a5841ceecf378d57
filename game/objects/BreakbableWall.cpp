/*
 * Counts down a wall block's hit points and shows them on its label, answering each hit with a
 * punch or, at zero or below, with the collapse.
 */
#include "game/objects/BreakbableWall.h"

#include <string>

#include "engine/physics/Collider.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Extentions.h"

namespace sf::game {

void BreakbableWall::Init() {
    if (TextLabel3D* text = healthText.Get()) text->SetText(std::to_string(health));
}

void BreakbableWall::TakeDamage(int damage) {
    health -= damage;
    if (TextLabel3D* text = healthText.Get()) text->SetText(Extentions::ToStringShortenedNumber(health));
    Transform& t = transform();
    // Finishing the running punch returns the scale to rest, so quick hits do not add up and no
    // old punch outlives the collapse.
    Tweens::Complete(t);
    if (health > 0) {
        Tweens::PunchScale(t, Vec3(0.1f), 0.3f, 10, 1);
        return;
    }
    // A punch started now would write the scale back after the collapse.
    t.SetLocalScale(Vec3(0.0f));
    if (Collider* collider = gameObject().GetComponent<Collider>()) collider->SetEnabled(false);
}

} // namespace sf::game
