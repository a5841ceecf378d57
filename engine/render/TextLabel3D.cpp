/*
 * Keeps a text layout centred on its object and gives the matrix that places it in the world.
 * While enabled, the label is listed in its scene's RenderRegistry.
 */
#include "engine/render/TextLabel3D.h"

#include "engine/render/RenderRegistry.h"
#include "engine/scene/Scene.h"

namespace sf {

TextLabel3D::TextLabel3D() {
    TextSettings s;
    s.fontSize = 1.0f;
    s.horizontal = HorizontalAlignment::Center;
    s.vertical = VerticalAlignment::Middle;
    s.wordWrap = false;
    layout.SetSettings(s);
}

void TextLabel3D::SetSize(const Vec2& size) {
    // The rectangle starts at minus half the size: 4 x 2 begins at (-2, -1).
    layout.SetRect({-0.5f * size.x, -0.5f * size.y, size.x, size.y});
}

void TextLabel3D::SetFontSize(float sceneUnitsPerEm) {
    TextSettings s = layout.Settings();
    s.fontSize = sceneUnitsPerEm;
    layout.SetSettings(s);
}

void TextLabel3D::SetColor(const Color& color) {
    TextSettings s = layout.Settings();
    s.color = color;
    layout.SetSettings(s);
}

Mat4 TextLabel3D::LabelToWorld(const Quat& cameraRotation) const {
    const Transform& t = transform();
    if (facing == LabelFacing::Planar) return t.localToWorldMatrix();
    // Scale applies first, then the camera's turn, then the move; the object's own rotation is
    // ignored.
    return glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(cameraRotation) *
           glm::scale(Mat4(1.0f), t.lossyScale());
}

void TextLabel3D::OnEnable() {
    scene().System<RenderRegistry>().Add(*this);
}

void TextLabel3D::OnDisable() {
    // The registry may not exist here, so it is looked up and checked.
    if (RenderRegistry* registry = scene().FindSystem<RenderRegistry>()) registry->Remove(*this);
}

} // namespace sf
