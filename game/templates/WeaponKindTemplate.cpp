/*
 * Turns the kind string in a weapon's data into a concrete gun component on the weapon's root
 * object. Add looks the string up in a table that pairs names with factory functions, and the
 * factory found there adds its component and hands it the parts that kind uses. Parts are searched
 * for by name once, at creation, so the body must hold them before Add is called. A part that
 * isn't found leaves its reference empty and the gun is still built.
 */
#include "game/templates/WeaponKindTemplate.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/objects/ConstantRotator.h"
#include "game/weapons/AssaultRifle.h"
#include "game/weapons/FlameThrower.h"
#include "game/weapons/GrenadeLauncher.h"
#include "game/weapons/HaloGun.h"
#include "game/weapons/LMG.h"
#include "game/weapons/LazerGun.h"
#include "game/weapons/Minigun.h"
#include "game/weapons/PaintballGun.h"
#include "game/weapons/Pistol.h"
#include "game/weapons/Revolver.h"
#include "game/weapons/RocketLauncher.h"
#include "game/weapons/Shotgun.h"
#include "game/weapons/Sniper.h"
#include "game/weapons/Taser.h"
#include "game/weapons/Uzi.h"
#include "game/weapons/WeaponDef.h"

namespace sf::game {
namespace {

constexpr float kSpinDegreesPerSecond = 240.0f;

// Wraps the pointer from Find so that an absent part becomes an empty Ref. A body without
// "_topPart" therefore still gets its gun, and the gun has to test the Ref before moving the part.
Ref<Transform> Part(Transform& body, std::string_view name) {
    Transform* part = body.Find(name);
    return part ? Ref<Transform>(*part) : Ref<Transform>();
}

// Puts the rotator on the part's own object, not on the weapon root, so the rest of the body stays
// still. Each call adds a new component, so it should run once per body. Without the part nothing
// is added and the gun's reference is empty.
Ref<ConstantRotator> Spinner(Transform& body) {
    Transform* part = body.Find("constantRotator");
    if (!part) return {};
    ConstantRotator& spinner = part->gameObject().AddComponent<ConstantRotator>();
    // The vector carries the speed as well as the direction: 240 on z and zero on x and y, with no
    // separate speed to set.
    spinner.axis = {0.0f, 0.0f, kSpinDegreesPerSecond}; // about the barrels' own axis
    return spinner;
}

// The flame burns at the muzzle while the flamethrower is current: long, fast particles, looping.
Ref<ParticleSystem> Flame(GameObject& root, const WeaponDef& def) {
    // Searched from the weapon root, unlike the other parts, which are found below the moving
    // body.
    Transform* muzzle = root.transform().Find("Gun Parts/Firing Point");
    if (!muzzle) return {};
    GameObject& o = root.scene().CreateGameObject("Flame", muzzle);
    // The data's effect gives the starting values. The assignments below come after it and so
    // override whatever the data says about looping, start, stop, shape and particle count.
    ParticleEmitterDef emitter = def.effect.ToEmitter();
    emitter.looping = true;
    // Creating the weapon must not light the flame; it stays out until something plays it.
    emitter.playOnAwake = false;
    // Stopping the flame leaves its object in place, so the same system can be played again for
    // the next burst.
    emitter.stopAction = ParticleStopAction::None;
    emitter.shape = EmitterShape::Cone;
    emitter.coneAxis = Vec3s::forward; // out of the muzzle
    // Room for the burst: three times the idle rate, each particle alive until it reaches the
    // target, a third of a second at the far end of the range.
    emitter.maxParticles = 128;
    return o.AddComponent<ParticleSystem>(emitter);
}

using Make = Gun& (*)(GameObject&, Transform&, const WeaponDef&);

// Factory for the kinds whose one extra part is "_topPart". Kind must derive from Gun and have a
// _topPart field. Each instantiation is an ordinary function with the Make signature, so it can
// sit in the table beside the lambdas.
template <typename Kind> Gun& WithTop(GameObject& o, Transform& body, const WeaponDef&) {
    Kind& gun = o.AddComponent<Kind>();
    gun._topPart = Part(body, "_topPart");
    return gun;
}

// The factory is a plain function pointer, so a lambda used for it may capture nothing; whatever
// it needs has to come through the three parameters.
struct KindEntry {
    std::string_view name;
    Make make;
};

// Names are compared exactly, case included: "LMG" is found, "Lmg" would end in the warning. "Gun"
// has its own entry so that data asking for the plain gun doesn't log one. To add a kind, add an
// entry here and its header above.
const KindEntry kKinds[] = {
    {"Pistol", WithTop<Pistol>},
    {"Uzi", WithTop<Uzi>},
    {"AssaultRifle", WithTop<AssaultRifle>},
    {"LMG", WithTop<LMG>},
    {"Sniper", WithTop<Sniper>},
    {"Shotgun", WithTop<Shotgun>},
    {"Revolver", [](GameObject& o, Transform& body, const WeaponDef&) -> Gun& {
         Revolver& gun = o.AddComponent<Revolver>();
         gun._middlePart = Part(body, "_middlePart");
         gun._topPart = Part(body, "_topPart");
         return gun;
     }},
    {"GrenadeLauncher", [](GameObject& o, Transform& body, const WeaponDef&) -> Gun& {
         GrenadeLauncher& gun = o.AddComponent<GrenadeLauncher>();
         gun._middlePart = Part(body, "_middlePart");
         return gun;
     }},
    {"Minigun", [](GameObject& o, Transform& body, const WeaponDef&) -> Gun& {
         Minigun& gun = o.AddComponent<Minigun>();
         gun.constantRotator = Spinner(body);
         return gun;
     }},
    {"HaloGun", [](GameObject& o, Transform& body, const WeaponDef&) -> Gun& {
         HaloGun& gun = o.AddComponent<HaloGun>();
         gun.constantRotator = Spinner(body);
         return gun;
     }},
    {"LazerGun", [](GameObject& o, Transform& body, const WeaponDef&) -> Gun& {
         LazerGun& gun = o.AddComponent<LazerGun>();
         gun._topPart = Part(body, "_topPart");
         gun.constantRotator = Spinner(body);
         return gun;
     }},
    {"PaintballGun", [](GameObject& o, Transform& body, const WeaponDef& def) -> Gun& {
         PaintballGun& gun = o.AddComponent<PaintballGun>();
         gun._magazinePart = Part(body, "_magazinePart");
         // Only this kind and the flamethrower read the weapon's data here; the other factories
         // leave that parameter unnamed.
         gun._colors = def.colors;
         return gun;
     }},
    {"FlameThrower", [](GameObject& o, Transform&, const WeaponDef& def) -> Gun& {
         FlameThrower& gun = o.AddComponent<FlameThrower>();
         gun.flameEffect = Flame(o, def);
         return gun;
     }},
    {"RocketLauncher", [](GameObject& o, Transform&, const WeaponDef&) -> Gun& { return o.AddComponent<RocketLauncher>(); }},
    {"Taser", [](GameObject& o, Transform&, const WeaponDef&) -> Gun& { return o.AddComponent<Taser>(); }},
    {"Gun", [](GameObject& o, Transform&, const WeaponDef&) -> Gun& { return o.AddComponent<Gun>(); }},
};

// Scans the table in order, so of two entries with the same name the earlier would win. The
// pointer refers to the constant table and stays valid.
const KindEntry* Find(std::string_view kind) {
    for (const KindEntry& entry : kKinds)
        if (entry.name == kind) return &entry;
    return nullptr;
}

} // namespace

// Adds exactly one gun component on either path, so callers always get a usable reference. The
// fallback takes no parts from the body.
Gun& WeaponKindTemplate::Add(GameObject& root, Transform& body, const WeaponDef& def) {
    if (const KindEntry* entry = Find(def.kind)) return entry->make(root, body, def);
    Log::Warning("weapon kind \"" + def.kind + "\" unknown, " + def.name + " fires as a plain gun");
    return root.AddComponent<Gun>();
}

} // namespace sf::game
