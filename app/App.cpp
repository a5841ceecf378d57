#include "app/App.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/ContentLocator.h"
#include "app/Version.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/core/DriverAllocations.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextFont.h"

namespace sf {
namespace {

#ifndef __EMSCRIPTEN__
constexpr int kHiddenWaitMilliseconds = 100;
#endif

// Messages meant for the person at the terminal: one line each, before any log exists.
void Say(const std::string& line) {
    std::fprintf(stderr, "stickforge: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace

struct App::Session {
    Window window;
    std::unique_ptr<PlatformEvents> events;
    std::unique_ptr<SceneRenderer> renderer; // lives inside the window's context
    bool vsync = true;                       // as last asked of the window
    DrawList2D overlay;                      // the UI of the frame, capacity kept
    std::chrono::steady_clock::time_point lastFrame;
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    bool interactiveReported = false; // the start-up's length was logged
    std::int64_t frames = 0; // completed
    bool started = false;    // the first scene is built: the run counts, with its summary
};

App::App(AppOptions runOptions)
    : options(std::move(runOptions)), summary([] { return RunSummary{}; }) {}

App::~App() = default;

void App::SetGame(SceneSetup setup) { game = std::move(setup); }

void App::SetSummary(SummaryProvider provider) { summary = std::move(provider); }

int App::Run() {
    session = std::make_unique<Session>();
    if (const int failed = Start()) return Finish(failed);
#ifdef __EMSCRIPTEN__
    LoopInBrowser();
#endif
    Loop();
    return Finish(ScreenshotOutcome());
}

int App::ScreenshotOutcome() const {
    if (options.screenshotPath.empty() || screenshotSaved) return 0;
    if (session->frames < options.frames.value_or(0))
        Log::Error("no screenshot: the run ended before frame " + std::to_string(*options.frames));
    return kRunFailed;
}

int App::Start() {
    QuitSignals::Install();
    Application::SetVersion(kVersion);
    if (!OpenDataFolder() || !LocateContent()) return CommandLine::kUsageError;
    if (!game) {
        Say("this program has no scene to show");
        return kRunFailed;
    }
    // Before anything is printed: without a display the one line saying so is all the output.
    if (!options.headless && !OpenWindow()) return kRunFailed;
    Log::Info(std::string(kProductName) + " " + Application::version() + " on " + std::string(Application::platform()) +
              (options.headless ? ", headless" : ", window on " + session->window.videoDriver()));
    Log::Info(Application::contentFolder().empty() ? "content: none"
                                                   : "content: " + Application::contentFolder());
    const std::uint64_t seed = options.seed.value_or(std::random_device{}());
    Random::Seed(seed);
    Log::Info("seed " + std::to_string(seed));
    if (!Application::dataFolder().empty()) Prefs::Open(Application::dataFolder());
    if (options.headless) Input::events().ScreenSize(options.windowWidth, options.windowHeight);
    if (!StartFirstScene()) return kRunFailed;
    session->started = true;
    return 0;
}

bool App::OpenDataFolder() {
    // A folder named on the command line must work (its failure is logged in one line); without
    // one the run goes on storing nothing, rather than not starting at all.
    if (!options.dataDir.empty() && !DataFolder::Create(options.dataDir)) return false;
    const std::string folder = options.dataDir.empty() ? DataFolder::Default(kDataFolderName) : options.dataDir;
    Application::SetDataFolder(folder);
    if (folder.empty()) {
        Log::Warning("no writable data folder: nothing will be stored and there is no log file");
        return true;
    }
    const std::string logPath = (std::filesystem::path(folder) / "stickforge.log").string();
    if (!Log::OpenFile(logPath)) Log::Warning("cannot write the log file " + logPath);
    return true;
}

bool App::LocateContent() {
    std::error_code error;
    if (!options.contentDir.empty()) {
        if (!std::filesystem::is_directory(options.contentDir, error)) {
            Say("--content-dir needs a folder that exists, got \"" + options.contentDir + "\"");
            return false;
        }
        Application::SetContentFolder(options.contentDir);
        return true;
    }
    const std::vector<std::string> candidates = ContentLocator::Candidates(Application::executableFolder());
    Application::SetContentFolder(ContentLocator::FirstExisting(candidates));
    return true;
}

bool App::OpenWindow() {
    WindowDef def;
    def.title = kProductName;
    def.width = options.windowWidth;
    def.height = options.windowHeight;
    def.vsync = Application::vsync();
    const WindowOpenResult opened = session->window.Open(def);
    if (!opened) {
        const bool noDisplay = opened.error == WindowError::NoDisplay;
        Say(std::string(noDisplay ? "no display to open a window on"
                                  : "cannot open a window (" + opened.detail + ")") +
            "; run with --headless to play without one");
        return false;
    }
    session->events = std::make_unique<PlatformEvents>(session->window);
    session->vsync = def.vsync;
    session->renderer = std::make_unique<SceneRenderer>();
    SystemInfo::SetGraphicsDeviceName(SceneRenderer::graphicsDeviceName());
    // Without its programs nothing is drawn, but the run goes on (the renderer logged why).
    if (session->renderer->Initialize()) {
        session->renderer->SetFont(&ui::TextFont::Default().font());
        SceneRenderer::SetMain(session->renderer.get());
    }
    return true;
}

bool App::StartFirstScene() {
    const std::string first = game(options);
    if (!SceneManager::LoadScene(first)) return false;
    SceneManager::EndFrame(); // builds it before the first frame
    return true;
}

void App::Loop() {
    session->lastFrame = std::chrono::steady_clock::now();
    while (Step()) {
    }
}

bool App::Step() {
    if (Application::isQuitRequested()) return false;
    if (session->events) {
        session->events->Pump();
        if (Application::isQuitRequested()) return false;
        if (!session->events->visible()) {
            // Off screen the run holds still, as a phone's app in the background does. The
            // browser calls no frame for a hidden page, and cannot block in one.
#ifndef __EMSCRIPTEN__
            session->events->PumpWaiting(kHiddenWaitMilliseconds);
#endif
            session->lastFrame = std::chrono::steady_clock::now();
            return true;
        }
    }
    RunFrame(NextDeltaTime());
    ++session->frames;
    if (!session->interactiveReported && Application::isInteractive()) ReportStartUp();
    return !options.frames || session->frames < *options.frames;
}

#ifdef __EMSCRIPTEN__
void App::BrowserFrame(void* app) {
    auto* self = static_cast<App*>(app);
    if (self->Step()) return;
    emscripten_cancel_main_loop();
    (void)self->Finish(self->ScreenshotOutcome());
}

void App::LoopInBrowser() {
    session->lastFrame = std::chrono::steady_clock::now();
    // The page's animation frames drive the loop. This call never returns: main's frame, and
    // this App in it, stay alive for the frames to come.
    emscripten_set_main_loop_arg(BrowserFrame, this, 0, 1);
}
#endif

float App::NextDeltaTime() {
    const auto now = std::chrono::steady_clock::now();
    const std::chrono::duration<float> wall = now - session->lastFrame;
    session->lastFrame = now;
    if (options.fixedDeltaTime) return *options.fixedDeltaTime;
    return options.headless ? CommandLine::kDefaultHeadlessDeltaTime : wall.count();
}

void App::RunFrame(float deltaTime) {
    Time::SetFrameTimeSet(options.fixedDeltaTime || options.headless);
    Input::BeginFrame();
    Camera::SetScreenSize(Input::screenWidth(), Input::screenHeight());
    SceneManager::Tick(deltaTime);
    if (session->window.IsOpen()) Present();
    SceneManager::EndFrame();
}

void App::Present() {
    if (session->vsync != Application::vsync()) {
        session->vsync = Application::vsync();
        session->window.SetVSync(session->vsync);
    }
    const PixelSize pixels = session->window.drawableSize();
    ui::Canvas::BuildAll(session->overlay);
    {
        // The renderer's own allocations are leak-checked by its tests on a context of its own;
        // here the driver's pipeline state, kept for the process, would drown them out.
        const DriverAllocations driverAllocations;
        session->renderer->Render(pixels.width, pixels.height, &session->overlay);
    }
    if (IsLastFrame() && !options.screenshotPath.empty()) screenshotSaved = SaveScreenshot();
    session->window.SwapBuffers();
}

void App::ReportStartUp() {
    session->interactiveReported = true;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - session->began;
    Log::Info("first interactive frame after " + std::to_string(std::lround(took.count())) + " ms, frame " +
              std::to_string(session->frames));
#ifdef __EMSCRIPTEN__
    // The page's clock runs from its load, which is what a player waits through.
    EM_ASM(Module.stickforgeInteractiveAt = performance.now());
#endif
}

bool App::IsLastFrame() const noexcept { return options.frames && session->frames + 1 >= *options.frames; }

bool App::SaveScreenshot() const {
    Image picture;
    if (!session->renderer->CaptureWindow(picture)) {
        Log::Error("screenshot: the window's picture could not be read");
        return false;
    }
    if (!Screenshot::SavePng(picture, options.screenshotPath)) return false;
    Log::Info("screenshot " + options.screenshotPath);
    return true;
}

int App::Finish(int exitCode) {
    const bool ran = session->started;
    if (ran) SceneManager::ApplicationQuit();
    const RunSummary facts = ran ? summary() : RunSummary{};
    const float seconds = Time::time();
    Prefs::Close();
    SceneManager::Reset();
    session->renderer.reset();
    session->events.reset();
    session->window.Close();
    QuitSignals::Uninstall();
    if (ran) Log::Info(facts.Line(seconds));
    Log::OpenFile("");
    return exitCode == 0 && facts.levelNotLoaded ? kLevelNotLoaded : exitCode;
}

} // namespace sf
