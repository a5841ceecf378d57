#pragma once
// How a surface is drawn: colour, optional texture, lit or unlit, opaque or blended. Renderers
// share materials; a renderer that writes its own material gets a copy (see Renderer). Only
// the colour may differ between instances that still draw together: it travels per instance.

#include "engine/core/Color.h"
#include "engine/core/Image.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sf {

enum class Shading : std::uint8_t {
    Lit,   // ambient + the directional light (+ its shadow)
    Unlit, // the colour as it is
};

enum class BlendMode : std::uint8_t {
    Opaque,      // alpha ignored
    Transparent, // alpha-blended, drawn back to front after every opaque surface
    Additive,    // adds its colour times alpha, drawn with the transparent ones
};

class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    std::string name;
    Color color = Colors::white;          // times the texture
    std::shared_ptr<const Image> texture; // optional; RGBA or one channel (alpha)
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool doubleSided = false; // back faces drawn too
    int renderQueue = -1;     // draw order among materials; < 0: by blend mode

    Material() = default;
    explicit Material(const Color& materialColor, Shading materialShading = Shading::Lit,
                      BlendMode materialBlend = BlendMode::Opaque)
        : color(materialColor), shading(materialShading), blend(materialBlend) {}

    [[nodiscard]] int queue() const noexcept {
        if (renderQueue >= 0) return renderQueue;
        return blend == BlendMode::Opaque ? kOpaqueQueue : kTransparentQueue;
    }
    [[nodiscard]] bool isBlended() const noexcept { return blend != BlendMode::Opaque; }

    // A copy named "<name> (Instance)": what a renderer gets when it first writes its material.
    [[nodiscard]] std::shared_ptr<Material> CloneInstance() const;

    // The white lit material of renderers that were given none.
    [[nodiscard]] static const std::shared_ptr<Material>& Default();
};

} // namespace sf
