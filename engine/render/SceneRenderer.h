#pragma once
// The frame: draws the scenes through their main camera into whatever GL ES 3 context is
// current, then the screen-space overlay on top. Order: shadow map (quality permitting),
// background, opaque batches, blended surfaces back to front, particles, world-space labels;
// the 3D picture is drawn at the render resolution and stretched to the window, the overlay at
// window resolution. Nothing here is needed for a headless run: without it components simply
// go undrawn.

#include "engine/core/Color.h"
#include "engine/core/DrawList2D.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"
#include "engine/render/FrameStats.h"

#include <memory>
#include <span>
#include <string>

namespace sf {

class Font;
class GameObject;
class Scene;

// How RenderToImage frames an object tree: the camera looks along `viewDirection` at the
// centre of the tree's bounds, from as far as its field of view needs to hold all of it.
struct IconShotDef {
    int width = 256, height = 256;           // pixels
    Vec3 viewDirection{-0.6f, -0.35f, 1.0f}; // need not be unit length
    float fieldOfView = 30.0f;               // degrees
    float padding = 0.1f;                    // fraction of the distance added around it
    Color background = Colors::clear;        // alpha 0: a cut-out icon
    Vec3 lightDirection{0.35f, -1.0f, 0.6f}; // travel direction
    Color lightColor = Color(1.0f, 0.97f, 0.9f);
    Color ambient = Color(0.55f, 0.55f, 0.6f);
    int msaaSamples = 4;
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer(); // the context it was initialised in must still be current
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the programs in the current context. False (logged) when they do not build.
    [[nodiscard]] bool Initialize();
    [[nodiscard]] bool isInitialized() const noexcept;
    // The GL renderer string of the current context, for example "llvmpipe (LLVM 15.0.6, 256 bits)".
    [[nodiscard]] static std::string graphicsDeviceName();
    // Labels are laid out with this font (it must live while set); without one they are skipped.
    void SetFont(Font* font) noexcept;

    // The active scene and the persistent one.
    void Render(int windowWidth, int windowHeight, const DrawList2D* overlay = nullptr);
    // These scenes; the first one's RenderSettings apply. The camera is the first enabled one
    // tagged "MainCamera", else the first enabled one; with none the window is cleared to black.
    void Render(std::span<Scene* const> scenes, int windowWidth, int windowHeight, const DrawList2D* overlay);
    [[nodiscard]] const FrameStats& stats() const noexcept;

    // Draws `root` and its active children alone into `out` (RGBA, row 0 at the top). False
    // when not initialised or when the tree draws nothing.
    bool RenderToImage(GameObject& root, const IconShotDef& def, Image& out);
    // The renderer of the window, for icons made during play; null headless.
    [[nodiscard]] static SceneRenderer* main() noexcept;
    static void SetMain(SceneRenderer* renderer) noexcept;
    // The window's picture of the last Render (call it before the buffers are swapped).
    [[nodiscard]] bool CaptureWindow(Image& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace sf
