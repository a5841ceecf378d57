#include "game/templates/GunTemplate.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/objects/Breakable.h"
#include "game/objects/StickmanDummy.h"
#include "game/objects/StickmanFigure.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunObject.h"
#include "game/weapons/Laser.h"
#include "game/weapons/WeaponDef.h"
#include "game/templates/WeaponKindTemplate.h"

namespace sf::game {
namespace {

using P = PrimitiveType;

constexpr float kEmitterScale = 0.35f;

P ShapeOf(const std::string& name) {
    static constexpr std::pair<std::string_view, P> kShapes[] = {
        {"Box", P::Box}, {"RoundedBox", P::RoundedBox}, {"Sphere", P::Sphere},
        {"Cylinder", P::Cylinder}, {"Capsule", P::Capsule}, {"Cone", P::Cone},
    };
    for (const auto& [shapeName, shape] : kShapes)
        if (shapeName == name) return shape;
    Log::Warning("weapon prop shape \"" + name + "\" unknown, drawn as a box");
    return P::Box;
}

// Two units long along y, as the laser's beam scale expects.
std::shared_ptr<const Mesh> BeamMesh() {
    static const std::shared_ptr<const Mesh> mesh = std::make_shared<const Mesh>(Primitives::Cylinder(0.5f, 2.0f));
    return mesh;
}

Transform& PartOf(GameObject& body, const std::string& part) {
    if (part.empty()) return body.transform();
    if (Transform* pivot = body.transform().Find(part)) return *pivot;
    Log::Warning("weapon part \"" + part + "\" missing, placed on the body");
    return body.transform();
}

void Slot(GameObject& body, const WeaponSlotDef& def, int index, const Color& color) {
    GameObject& slot = body.scene().CreateGameObject("Slot " + std::to_string(index), &PartOf(body, def.part));
    slot.transform().SetLocalPosition(def.position);
    slot.transform().SetLocalEulerAngles(def.euler);
    StickmanDummy& dummy = slot.AddComponent<StickmanDummy>();
    dummy.pose = def.pose;
    dummy.color = color;
}

void LaserOf(GameObject& weapon) {
    Scene& scene = weapon.scene();
    GameObject& laserObject = scene.CreateGameObject("Laser", &weapon.transform());
    GameObject& beam = scene.CreateGameObject("Beam", &laserObject.transform());
    beam.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); // its y runs ahead
    MeshRenderer& beamRenderer = beam.AddComponent<MeshRenderer>(
        BeamMesh(), TemplateParts::SharedMaterial(Palette::Current().aimBeam));
    beamRenderer.castShadows = false;
    GameObject& emitter = scene.CreateGameObject("Emitter", &laserObject.transform());
    StickmanFigure::BuildStill(emitter, Palette::Current().hazard, kEmitterScale);
    Laser& laser = laserObject.AddComponent<Laser>();
    laser.lazerMesh = beamRenderer;
    laser.stickmanMesh = emitter.GetComponentInChildren<SkinnedMeshRenderer>(true);
}

// A short hot burst at the muzzle, emitted by hand at every shot.
void MuzzleFlash(GameObject& muzzle, const WeaponShotDef& shot, Gun& gun) {
    GameObject& o = muzzle.scene().CreateGameObject("Muzzle Flash", &muzzle.transform());
    ParticleEmitterDef flash;
    flash.playOnAwake = false;
    flash.burstCount = 7;
    flash.lifetime = {0.05f, 0.09f};
    flash.startSpeed = {2.0f, 5.0f};
    flash.startSize = {shot.flashSize * 0.6f, shot.flashSize};
    flash.startColor = shot.flashColor;
    flash.colorOverLife = {{0.0f, Colors::white}, {1.0f, Color(1.0f, 1.0f, 1.0f, 0.0f)}};
    flash.sizeOverLife = FloatCurve::Linear(1.0f, 0.3f);
    flash.shape = EmitterShape::Cone;
    flash.coneAngle = 35.0f;
    flash.maxParticles = 32;
    gun._muzzleFlash = o.AddComponent<ParticleSystem>(flash);
}

void BuildWeapon(GameObject& root, const WeaponDef& def) {
    Scene& scene = root.scene();
    GameObject& body = scene.CreateGameObject("Gun Parts", &root.transform());
    for (const WeaponPartDef& part : def.parts)
        scene.CreateGameObject(part.name, &body.transform()).transform().SetLocalPosition(part.position);
    for (const WeaponPropDef& prop : def.props) {
        GameObject& on = PartOf(body, prop.part).gameObject();
        TemplateParts::Add(on, "Prop", ShapeOf(prop.shape), prop.position, prop.scale, prop.color, prop.euler);
    }
    for (size_t i = 0; i < def.slots.size(); ++i) Slot(body, def.slots[i], static_cast<int>(i), def.slotColor);
    GameObject& muzzle = scene.CreateGameObject("Firing Point", &body.transform());
    muzzle.transform().SetLocalPosition({0.0f, 0.0f, def.length});

    Gun& gun = WeaponKindTemplate::Add(root, body.transform(), def);
    root.AddComponent<GunObject>();
    gun.gunName = def.name;
    gun.damage = def.damage;
    gun._fireInterval = def.fireInterval;
    gun._range = def.range;
    gun._productRange = def.range;
    gun._obstacleMask = LayerMask::Layer(Breakable::kLayer);
    gun._bulletPrefab = GunTemplate::Bullet(def.shot);
    gun._gunPartsParent = body.transform();
    gun._firingPoint = muzzle.transform();
    MuzzleFlash(muzzle, def.shot, gun);
    LaserOf(root);
}

} // namespace

Template GunTemplate::Build(const WeaponDef& def) {
    return Template(def.name, [def](GameObject& root) { BuildWeapon(root, def); });
}

Template GunTemplate::Bullet(const WeaponShotDef& shot) {
    return Template("Bullet", [shot](GameObject& o) {
        o.AddComponent<game::Bullet>();
        TemplateParts::Add(o, "Shot", ShapeOf(shot.shape), Vec3(0.0f), shot.scale, shot.color, shot.euler).castShadows = false;
    });
}

} // namespace sf::game
