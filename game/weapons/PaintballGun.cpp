/*
 * A shot picks one colour, then damages and paints a breakable target at once, without waiting for
 * the ball. The ball flies as a tween in the same colour; when the tween completes it leaves a
 * splash and is switched off.
 */
#include "game/weapons/PaintballGun.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Haptics.h"
#include "game/objects/Breakable.h"
#include "game/weapons/GunKick.h"
#include "game/weapons/ParticleManager.h"

namespace sf::game {
namespace {

constexpr float kSplashScale = 1.5f;
const Vec3 kSplashOffset{0.0f, 0.0f, -0.5f};

// A ball's body or a splash's particles take the colour.
void Paint(GameObject& object, const Color& color) {
    if (MeshRenderer* body = object.GetComponent<MeshRenderer>()) body->material().color = color;
    if (ParticleSystem* effect = object.GetComponent<ParticleSystem>()) effect->Tint(color);
}

} // namespace

// Paint kicks even while the stickmen fly in, and reports after the kick.
void PaintballGun::KnockBack() {
    KnockBackWithNoHaptic();
    GunKick::Report(&Haptics::Medium, 0.9f, 1.1f);
}

void PaintballGun::KnockBackWithNoHaptic() {
    // The magazine's running tween is completed rather than stopped, so the next kick starts from
    // its end pose.
    if (Transform* magazine = _magazinePart.Get()) Tweens::Complete(*magazine);
    GunKick::Kick(_magazinePart.Get(), 0.2f, 0.15f);
    GunKick::Stop(_gunPartsParent.Get());
    GunKick::Kick(_gunPartsParent.Get(), 0.3f, 0.07f);
}

// An empty palette gives white instead of being indexed. Alpha is set on a copy, so the palette
// keeps its own values.
Color PaintballGun::PickColor() const {
    if (_colors.empty()) return Colors::white;
    Color c = _colors[static_cast<size_t>(Random::Range(0, static_cast<int>(_colors.size())))];
    c.a = 1.0f;
    return c;
}

void PaintballGun::Fire(Transform& target) {
    const Color color = PickColor();
    if (Breakable* breakable = BreakableOf(target)) {
        breakable->TakeDamage(damage);
        breakable->ApplyColor(color);
    }
    lastFireTime = Time::time();
    GameObject& ball = TakeBullet();
    ball.transform().SetPosition(MuzzlePosition());
    Paint(ball, color);
    const Vec3 aim = target.position();
    // Refs, because the ball or the gun may be gone when the tween completes. Without the gun the
    // ball is still switched off, only the splash is left out.
    Ref<GameObject> shot = ball;
    Ref<PaintballGun> self = *this;
    // The end point is lifted by one unit, but the flight time is taken without the lift: a target
    // at (0, 0, 20) is flown to at (0, 1, 18.8) and timed for (0, 0, 18.8).
    Tweens::Move(ball.transform(), aim + Vec3(0.0f, 1.0f, -1.2f), FlightTime(aim + Vec3(0.0f, 0.0f, -1.2f), 0.005f))
        .OnComplete([self, shot, color] {
            GameObject* b = shot.Get();
            if (!b) return;
            if (PaintballGun* gun = self.Get()) gun->Splash(*b, color);
            b->SetActive(false);
        });
    KnockBack();
}

void PaintballGun::Splash(GameObject& ball, const Color& color) {
    ParticleManager* particles = ParticleManager::Instance();
    if (!particles) return;
    if (GameObject* splash = particles->Launch(bulletBlastIndex, ball.transform().position() + kSplashOffset, kSplashScale))
        Paint(*splash, color);
}

} // namespace sf::game
