#pragma once
// Text in the world: rich text laid out by engine/text, drawn from the shared glyph atlas.
// Sizes are scene units (the font size is scene units per em). The text is centred on its
// object; a billboard label turns with the camera, a planar one lies in its object's xy plane
// and reads correctly from its -z side. Inline sprites are not drawn in the world.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"

#include <string>
#include <string_view>

namespace sf {

enum class LabelFacing { Billboard, Planar };

class TextLabel3D : public Component {
public:
    LabelFacing facing = LabelFacing::Billboard;
    float outlineWidth = 0.0f; // em; 0: none
    Color outlineColor = Colors::black;

    TextLabel3D();

    void SetText(std::string_view richText) { layout.SetText(richText); }
    [[nodiscard]] const std::string& text() const noexcept { return layout.Text(); }
    void SetSettings(const TextSettings& settings) { layout.SetSettings(settings); }
    [[nodiscard]] const TextSettings& settings() const noexcept { return layout.Settings(); }
    // The layout rectangle, scene units, centred on the object; 0 x 0 lets the text run free.
    void SetSize(const Vec2& size);
    void SetFontSize(float sceneUnitsPerEm);
    void SetColor(const Color& color);

    [[nodiscard]] TextLayout& textLayout() noexcept { return layout; }
    // Label space (x right, y up, scene units) to world, for a camera turned by `cameraRotation`.
    [[nodiscard]] Mat4 LabelToWorld(const Quat& cameraRotation) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    TextLayout layout;
    int registrySlot = -1;
};

} // namespace sf
