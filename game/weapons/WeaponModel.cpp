/*
 * Builds a weapon's still model as a small object tree: a body, its parts as empty pivots, then
 * the props and posed stickmen hung on them. Parts are found by name, so they must exist before
 * anything is attached. The caller owns the choice of parent and gets the body back.
 */
#include "game/weapons/WeaponModel.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/core/TemplateParts.h"
#include "game/objects/StickmanFigure.h"
#include "game/weapons/WeaponDef.h"

#include <string>

namespace sf::game {
namespace {

struct NamedShape {
    std::string_view name;
    PrimitiveType type;
};

constexpr NamedShape kPropShapes[] = {
    {"Box", PrimitiveType::Box},         {"RoundedBox", PrimitiveType::RoundedBox},
    {"Sphere", PrimitiveType::Sphere},   {"Cylinder", PrimitiveType::Cylinder},
    {"Capsule", PrimitiveType::Capsule}, {"Cone", PrimitiveType::Cone},
};

// An empty or unknown part name falls back to the body, so a misnamed piece is still drawn.
Transform& PartOf(Transform& body, const std::string& part) {
    if (part.empty()) return body;
    Transform* found = body.Find(part);
    return found ? *found : body;
}

void Seat(Transform& part, const WeaponSlotDef& slot, const Color& color) {
    GameObject& seat = part.gameObject().scene().CreateGameObject("Stickman", &part);
    seat.transform().SetLocalPosition(slot.position);
    seat.transform().SetLocalEulerAngles(slot.euler);
    // Build hands back the component that would animate the figure; it is disabled so that the
    // pose set next stays.
    StickmanFigure::Build(seat, color).SetEnabled(false);
    StickmanFigure::ApplyPose(seat.transform(), slot.pose);
}

} // namespace

// Names match exactly, case included; on failure `out` is left as it was.
bool WeaponModel::PropShape(std::string_view name, PrimitiveType& out) {
    for (const NamedShape& shape : kPropShapes) {
        if (shape.name == name) {
            out = shape.type;
            return true;
        }
    }
    return false;
}

GameObject& WeaponModel::Build(GameObject& parent, const WeaponDef& def) {
    Scene& scene = parent.scene();
    GameObject& body = scene.CreateGameObject(def.name, &parent.transform());
    // The pivots come first, because PartOf looks them up by name for the props and slots below.
    for (const WeaponPartDef& part : def.parts)
        scene.CreateGameObject(part.name, &body.transform()).transform().SetLocalPosition(part.position);
    for (const WeaponPropDef& prop : def.props) {
        PrimitiveType shape = PrimitiveType::Box;
        if (!PropShape(prop.shape, shape)) continue; // the table reports it
        TemplateParts::Add(PartOf(body.transform(), prop.part).gameObject(), "Prop", shape, prop.position,
                           prop.scale, prop.color, prop.euler);
    }
    for (const WeaponSlotDef& slot : def.slots)
        Seat(PartOf(body.transform(), slot.part), slot, def.slotColor);
    return body;
}

} // namespace sf::game
