/*
 * Builds small pieces of a level as child objects of a given parent, in the parent's scene. Add
 * makes a primitive from a shared mesh and a material out of SharedMaterial's cache; AddLabel
 * makes a text label coloured from the current palette. Both return the new component so that the
 * caller can adjust it further.
 */
#include "game/core/TemplateParts.h"

#include <map>
#include <string>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/core/Palette.h"

namespace sf::game {

// The key is the exact four floats, so colours that differ in the last digit get separate
// materials. Entries stay for the whole run. Changing a returned material changes every part that
// uses it.
std::shared_ptr<Material> TemplateParts::SharedMaterial(const Color& color) {
    using Key = std::tuple<float, float, float, float>;
    static std::map<Key, std::shared_ptr<Material>> materials;
    // A new key yields an empty pointer, and the reference lets the block below fill that entry in
    // place.
    std::shared_ptr<Material>& m = materials[Key(color.r, color.g, color.b, color.a)];
    if (!m) {
        m = std::make_shared<Material>(color, Shading::Lit, color.a < 1.0f ? BlendMode::Transparent : BlendMode::Opaque);
        // An alpha of 0.5 gives a blended material drawn from both sides; 1 gives an opaque one.
        m->doubleSided = color.a < 1.0f;
    }
    return m;
}

MeshRenderer& TemplateParts::Add(GameObject& parent, std::string_view name, PrimitiveType shape, const Vec3& position,
                                 const Vec3& scale, const Color& color, const Vec3& eulerDegrees) {
    GameObject& part = parent.scene().CreateGameObject(std::string(name), &parent.transform());
    part.transform().SetLocalPosition(position);
    part.transform().SetLocalScale(scale);
    part.transform().SetLocalEulerAngles(eulerDegrees);
    return part.AddComponent<MeshRenderer>(Primitives::Shared(shape), SharedMaterial(color));
}

TextLabel3D& TemplateParts::AddLabel(GameObject& parent, std::string_view name, std::string_view text,
                                     const Vec3& position, float size, bool billboard) {
    GameObject& o = parent.scene().CreateGameObject(std::string(name), &parent.transform());
    o.transform().SetLocalPosition(position);
    TextLabel3D& label = o.AddComponent<TextLabel3D>();
    label.facing = billboard ? LabelFacing::Billboard : LabelFacing::Planar;
    label.SetFontSize(size);
    label.outlineWidth = 0.12f;
    // Taken from the palette in use at this moment.
    label.outlineColor = Palette::Current().labelOutline;
    label.SetText(text);
    return label;
}

} // namespace sf::game
