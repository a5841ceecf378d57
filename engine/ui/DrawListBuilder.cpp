#include "engine/ui/DrawListBuilder.h"

namespace sf::ui {

void DrawListBuilder::SetImage(const sf::Image* texture) noexcept {
    pending = DrawCommand2D{};
    pending.kind = texture ? DrawCommand2D::Kind::Image : DrawCommand2D::Kind::Solid;
    pending.texture = texture;
}

std::uint32_t DrawListBuilder::AddVertex(const Vertex2D& vertex) {
    target.vertices.push_back(vertex);
    return static_cast<std::uint32_t>(target.vertices.size() - 1);
}

void DrawListBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    DrawCommand2D& command = CurrentCommand();
    target.indices.push_back(a);
    target.indices.push_back(b);
    target.indices.push_back(c);
    command.indexCount += 3;
}

void DrawListBuilder::AddQuad(const std::array<Vertex2D, 4>& corners) {
    const std::uint32_t first = AddVertex(corners[0]);
    AddVertex(corners[1]);
    AddVertex(corners[2]);
    AddVertex(corners[3]);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first, first + 2, first + 3);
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
        if (last.firstIndex + last.indexCount == end && SameMaterial(last, pending)) return last;
    }
    DrawCommand2D& added = target.commands.emplace_back(pending);
    added.firstIndex = end;
    added.indexCount = 0;
    return added;
}

} // namespace sf::ui
