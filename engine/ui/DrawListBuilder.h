#pragma once
// Appends UI geometry to a DrawList2D, joining consecutive geometry of the same material into one
// command so a screen of widgets costs few draw calls.

#include "engine/core/DrawList2D.h"

#include <array>
#include <cstdint>

namespace sf::ui {

class DrawListBuilder {
public:
    explicit DrawListBuilder(DrawList2D& list) noexcept : target(list) {}

    // The material of the geometry that follows: kind, texture and text settings (the index range of
    // `material` is ignored).
    void SetMaterial(const DrawCommand2D& material) noexcept {
        pending = material;
        matched = false;
    }
    // An RGBA picture times colour; null: plain colour.
    void SetImage(const sf::Image* texture) noexcept;

    std::uint32_t AddVertex(const Vertex2D& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Corners in order lower left, upper left, upper right, lower right.
    void AddQuad(const std::array<Vertex2D, 4>& corners);

    [[nodiscard]] DrawList2D& list() noexcept { return target; }

private:
    [[nodiscard]] static bool SameMaterial(const DrawCommand2D& a, const DrawCommand2D& b) noexcept;
    DrawCommand2D& CurrentCommand();

    DrawList2D& target;
    DrawCommand2D pending;
    bool matched = false; // the last command is known to have `pending`'s material
};

} // namespace sf::ui
