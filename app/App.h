#pragma once
// One run of the executable: opens the data folder, the log and the stored preferences, the
// window (unless headless), starts the first scene and runs the frame loop until --frames, the
// window closing, a quit signal or Application::Quit ends it; then delivers the quit notices,
// flushes stored data and prints the summary line last.
//
// Frame order: platform events -> input -> SceneManager::Tick (fixed steps, Update, routines,
// tweens, LateUpdate) -> render (windowed) -> SceneManager::EndFrame.

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/RunSummary.h"

namespace sf {

class App {
public:
    static constexpr int kRunFailed = 1; // no display, no window, no scene, a failed screenshot
    static constexpr int kLevelNotLoaded = 3; // the level could not be built from its file

    // Registers the scenes of what the run shows; returns the name of the first one to load.
    using SceneSetup = std::function<std::string(const AppOptions&)>;
    using SummaryProvider = std::function<RunSummary()>;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // What the run shows; without one the run fails with one line.
    void SetGame(SceneSetup setup);
    // Asked once at the end, while the scenes still live; by default the neutral summary.
    void SetSummary(SummaryProvider provider);
    // Work for a thread of its own while the window opens (the first screens' glyphs and sprites):
    // it has finished before the renderer takes the font and the first scene starts. Windowed runs
    // only; nothing else may touch what it prepares meanwhile.
    void SetWarmUp(std::function<void()> work);

    // The process exit code.
    [[nodiscard]] int Run();

private:
    struct Session;

    [[nodiscard]] int Start();
    [[nodiscard]] bool OpenDataFolder();
    [[nodiscard]] bool LocateContent();
    void StartWarmUp();
    [[nodiscard]] bool OpenWindow();
    [[nodiscard]] bool StartFirstScene();
    void Loop();
    [[nodiscard]] bool Step(); // one pass of the loop; false when the run is over
#ifdef __EMSCRIPTEN__
    static void BrowserFrame(void* app);
    void LoopInBrowser(); // does not return
#endif
    void RunFrame(float deltaTime);
    void Present();
    void ReportStartUp(); // once, after the first frame the player can act in
    [[nodiscard]] bool IsLastFrame() const noexcept;
    [[nodiscard]] bool SaveScreenshot() const;
    [[nodiscard]] float NextDeltaTime();
    [[nodiscard]] int ScreenshotOutcome() const; // 0, or kRunFailed when one was asked for and not saved
    [[nodiscard]] int Finish(int exitCode);

    AppOptions options;
    SceneSetup game;
    SummaryProvider summary;
    std::function<void()> warmUp;
    std::unique_ptr<Session> session;
    bool screenshotSaved = false;
};

} // namespace sf
