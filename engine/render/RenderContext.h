#pragma once
// The render settings of one engine: the screen size, the size the 3D scene is drawn at, and the
// quality level. The engine owns one; Camera, RenderResolution and QualitySettings read and change
// it through Current().

#include "engine/core/Math.h"

namespace sf {

struct RenderContext {
    Vec2 screenSize{540.0f, 960.0f}; // pixels, each >= 1
    int resolutionWidth = 0;         // pixels; 0: follow the screen
    int resolutionHeight = 0;
    float resolutionScale = 0.0f;    // share of the screen's size when no pixels are set; 0: all of it
    int qualityLevel = 2; // index into QualitySettings::levels(): Medium, soft shadows and no multisampling

    [[nodiscard]] static RenderContext& Current() noexcept;
    // Engine only: the settings used from now on; null detaches.
    static void Attach(RenderContext* context) noexcept;
};

} // namespace sf
