// The figures scene through the engine's window, renderer, objects and transforms, timed per frame
// (pose, draw and swap; vsync off). Prints the one-line report; --screenshot saves the last frame.
#include "bench/FiguresWorld.h"
#include "engine/core/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace sf;
    using namespace sf::bench::figures;
    const Args args = ParseArgs(argc, argv);
    Engine engine;
    Window window;
    const WindowOpenResult opened = window.Open({"figures", kWidth, kHeight, false, false});
    if (!opened) {
        std::fprintf(stderr, "figures: no window: %s\n", opened.detail.c_str());
        return 1;
    }
    QualitySettings::SetQualityLevel(0); // the scene has no shadows and no multisampling
    SceneRenderer renderer;
    if (!renderer.Initialize()) return 1;
    FiguresWorld world(args.figures);
    Scene* scenes[] = {&world.scene};

    std::vector<double> frameMs;
    frameMs.reserve(static_cast<size_t>(args.frames));
    const PixelSize size = window.drawableSize();
    for (int frame = 0; frame < args.frames; ++frame) {
        const auto start = FrameClock::now();
        world.Pose(frame);
        renderer.Render(scenes, size.width, size.height, nullptr);
        double untimed = 0; // the screenshot is not part of the frame
        if (frame == args.frames - 1 && !args.screenshot.empty()) {
            const auto shot = FrameClock::now();
            Image picture;
            if (!renderer.CaptureWindow(picture) || !Screenshot::SavePng(picture, args.screenshot)) return 1;
            untimed = MsSince(shot);
        }
        window.SwapBuffers();
        frameMs.push_back(MsSince(start) - untimed);
    }
    Report(args, frameMs, renderer.stats().drawCalls);
    return 0;
}
