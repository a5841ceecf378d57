/*
 * Turns weapon data into templates whose builder assembles the object tree and wires it into the
 * Gun component. BuildWeapon sets the gun's values first, then creates the named part pivots, and
 * only then the props and slots, because PartOf finds their parents by name. Muzzle and laser come
 * last. Unknown shape or part names in the data are logged and replaced by a fallback, so a faulty
 * entry does not stop the build.
 */
#include "game/templates/GunTemplate.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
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

namespace sf::game {
namespace {

using P = PrimitiveType;

constexpr float kEmitterScale = 0.35f;

// Compares names exactly, case included, in a short linear search.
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
    // Created on first use and then shared by the beams of all weapons.
    static const std::shared_ptr<const Mesh> mesh = std::make_shared<const Mesh>(Primitives::Cylinder(0.5f, 2.0f));
    return mesh;
}

// Finds the parent for a prop or slot. An empty name means the body itself, and a missing pivot
// falls back to the body too, so callers get a usable transform either way.
Transform& PartOf(GameObject& body, const std::string& part) {
    if (part.empty()) return body.transform();
    if (Transform* pivot = body.transform().Find(part)) return *pivot;
    Log::Warning("weapon part \"" + part + "\" missing, placed on the body");
    return body.transform();
}

// Leaves only a marker with pose and colour at the slot; the index goes into the object's name,
// starting at 0.
void Slot(GameObject& body, const WeaponSlotDef& def, int index, const Color& color) {
    GameObject& slot = body.scene().CreateGameObject("Slot " + std::to_string(index), &PartOf(body, def.part));
    slot.transform().SetLocalPosition(def.position);
    slot.transform().SetLocalEulerAngles(def.euler);
    StickmanDummy& dummy = slot.AddComponent<StickmanDummy>();
    dummy.pose = def.pose;
    dummy.color = color;
}

// Beam and emitter are siblings under the laser object, so the beam's turn and scale do not affect
// the figure.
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
    // The figure has to be built before this lookup, since its renderer does not exist until then.
    laser.stickmanMesh = emitter.GetComponentInChildren<SkinnedMeshRenderer>(true);
}

void BuildWeapon(GameObject& root, const WeaponDef& def) {
    Scene& scene = root.scene();
    Gun& gun = root.AddComponent<Gun>();
    root.AddComponent<GunObject>();
    gun.gunName = def.name;
    gun.damage = def.damage;
    gun._fireInterval = def.fireInterval;
    gun._range = def.range;
    gun._productRange = def.range;
    // The barrel and the giant put themselves on this same layer; an object on another layer is
    // outside the mask.
    gun._obstacleMask = LayerMask::Layer(Breakable::kLayer);
    gun._bulletPrefab = GunTemplate::Bullet();

    GameObject& body = scene.CreateGameObject("Gun Parts", &root.transform());
    gun._gunPartsParent = body.transform();
    // Pivots come before props and slots, which look them up by name.
    for (const WeaponPartDef& part : def.parts)
        scene.CreateGameObject(part.name, &body.transform()).transform().SetLocalPosition(part.position);
    for (const WeaponPropDef& prop : def.props) {
        GameObject& on = PartOf(body, prop.part).gameObject();
        TemplateParts::Add(on, "Prop", ShapeOf(prop.shape), prop.position, prop.scale, prop.color, prop.euler);
    }
    // Created in data order, which keeps slots that share a parent in that order in the hierarchy.
    for (size_t i = 0; i < def.slots.size(); ++i) Slot(body, def.slots[i], static_cast<int>(i), def.slotColor);
    GameObject& muzzle = scene.CreateGameObject("Firing Point", &body.transform());
    // Measured from the body's origin along z; as a child of the body, the muzzle moves with it.
    muzzle.transform().SetLocalPosition({0.0f, 0.0f, def.length});
    gun._firingPoint = muzzle.transform();
    // Attached to the root rather than the body, so movement of the gun parts does not carry the
    // laser along.
    LaserOf(root);
}

} // namespace

Template GunTemplate::Build(const WeaponDef& def) {
    // The definition is captured by value, so the template stays valid after the caller's copy is
    // gone.
    return Template(def.name, [def](GameObject& root) { BuildWeapon(root, def); });
}

Template GunTemplate::Bullet() {
    return Template("Bullet", [](GameObject& o) {
        o.AddComponent<game::Bullet>();
        o.transform().SetLocalScale(Vec3(0.25f));
        o.AddComponent<MeshRenderer>(Primitives::Shared(P::Sphere),
                                     TemplateParts::SharedMaterial(Palette::Current().shell))
            .castShadows = false;
    });
}

} // namespace sf::game
