/*
 * Appends vertices and indices to the target list and gathers consecutive triangles of one
 * material into a single draw command. Triangles and quads both go through CurrentCommand, which
 * extends the last command or opens one with the pending material.
 */
#include "engine/ui/DrawListBuilder.h"

namespace sf::ui {

void DrawListBuilder::SetImage(const sf::Image* texture) noexcept {
    DrawCommand2D material;
    material.kind = texture ? DrawCommand2D::Kind::Image : DrawCommand2D::Kind::Solid;
    material.texture = texture;
    SetMaterial(material);
}

std::uint32_t DrawListBuilder::AddVertex(const Vertex2D& vertex) {
    target.vertices.push_back(vertex);
    return static_cast<std::uint32_t>(target.vertices.size() - 1);
}

void DrawListBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // Fetched before the indices go in, because a new command starts at the current index count.
    DrawCommand2D& command = CurrentCommand();
    target.indices.insert(target.indices.end(), {a, b, c});
    command.indexCount += 3;
}

void DrawListBuilder::AddQuad(const std::array<Vertex2D, 4>& corners) {
    const auto first = static_cast<std::uint32_t>(target.vertices.size());
    target.vertices.insert(target.vertices.end(), corners.begin(), corners.end());
    DrawCommand2D& command = CurrentCommand();
    // Two triangles share the diagonal from corner 0 to corner 2, so corners must run around the
    // outline. With first = 8 they are 8, 9, 10 and 8, 10, 11.
    target.indices.insert(target.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    command.indexCount += 6;
}

bool DrawListBuilder::SameMaterial(const DrawCommand2D& a, const DrawCommand2D& b) noexcept {
    return a.kind == b.kind && a.texture == b.texture && a.distanceField == b.distanceField &&
           a.softness == b.softness && a.outlineWidth == b.outlineWidth && a.outlineColor == b.outlineColor &&
           a.clip == b.clip;
}

DrawCommand2D& DrawListBuilder::CurrentCommand() {
    const auto end = static_cast<std::uint32_t>(target.indices.size());
    if (!target.commands.empty()) {
        DrawCommand2D& last = target.commands.back();
        // The last command can grow only if its range ends at the list's end, as 6 + 6 does with
        // 12 indices.
        if (last.firstIndex + last.indexCount == end && (matched || SameMaterial(last, pending))) {
            matched = true;
            return last;
        }
    }
    matched = true;
    DrawCommand2D& added = target.commands.emplace_back(pending);
    added.firstIndex = end;
    added.indexCount = 0;
    return added;
}

} // namespace sf::ui
