#pragma once
// What the last frame cost the GPU side, for budgets and tests.

#include <cstddef>

namespace sf {

struct FrameStats {
    int drawCalls = 0;        // every glDraw* of the frame, shadow pass and overlay included
    int shadowDrawCalls = 0;  // of which in the shadow pass
    size_t triangles = 0;     // drawn, all passes
    size_t meshInstances = 0; // mesh instances in view
    size_t culledInstances = 0;
    size_t particles = 0;
    size_t labelCharacters = 0;
    int renderWidth = 0, renderHeight = 0; // the 3D scene's resolution
};

} // namespace sf
