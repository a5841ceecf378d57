#pragma once
// Building blocks of the level templates: coloured primitives and world labels placed under an
// object. Parts of one colour share one material, so equal parts draw in one instanced batch.

#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Primitives.h"

namespace sf {
class GameObject;
class Material;
class MeshRenderer;
class TextLabel3D;
} // namespace sf

namespace sf::game {

class TemplateParts {
public:
    // A child of `parent` drawing `shape` at a local position, scale and Euler rotation (degrees).
    static MeshRenderer& Add(GameObject& parent, std::string_view name, PrimitiveType shape, const Vec3& position,
                             const Vec3& scale, const Color& color, const Vec3& eulerDegrees = Vec3(0.0f));
    // A world label above or on an object, bold white with a dark outline unless told otherwise.
    static TextLabel3D& AddLabel(GameObject& parent, std::string_view name, std::string_view text, const Vec3& position,
                                 float size, bool billboard = true);
    // One shared material per colour and blend: renderers using it batch together.
    [[nodiscard]] static std::shared_ptr<Material> SharedMaterial(const Color& color);
};

} // namespace sf::game
