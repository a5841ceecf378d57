/*
 * Turns a set of kinematic pieces into flying debris with one explosion force from below, then
 * lets tweens shrink and destroy each piece.
 */
#include "game/objects/FractureObstacle.h"

#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace sf::game {

void FractureObstacle::Expode() {
    transform().SetParent(nullptr);
    const Vec3 blast = transform().position() - Vec3s::up * kBlastDepth;
    for (const Ref<Rigidbody>& ref : rigidbodies) {
        Rigidbody* piece = ref.Get();
        if (!piece) continue;
        // A kinematic body ignores forces, so this has to come before the explosion.
        piece->SetIsKinematic(false);
        piece->useGravity = true;
        piece->AddExplosionForce(breakeForce, blast, kBlastRadius);
        piece->angularVelocity = Random::insideUnitSphere() * kSpin;
        Transform& shard = piece->transform();
        const Ref<Transform> shrinking = shard;
        // The random delay spreads the endings: pieces vanish between 0.7 and 1.5 seconds after
        // the blast.
        Tweens::Scale(shard, 0.0f, 0.6f).SetDelay(Random::Range(0.1f, 0.9f)).OnComplete([shrinking] {
            if (Transform* gone = shrinking.Get()) gone->scene().Destroy(gone->gameObject());
        });
    }
}

} // namespace sf::game
