/*
 * Drives whichever SceneContext was attached last, through one file-wide pointer; every public
 * call except Attach reads it through state(), so a context has to be attached first. Load
 * requests only note an entry or queue an operation. Tick advances the persistent scene and then
 * the active one, phase by phase. EndFrame closes the frame in both scenes, moves the async loads
 * forward and leaves the swap itself to ActivatePending.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace sf {

namespace {

SceneContext* current = nullptr;

} // namespace

SceneContext& SceneManager::state() {
    assert(current && "make an Engine before using scenes");
    return *current;
}

void SceneManager::Attach(SceneContext* context) noexcept { current = context; }

void SceneManager::Register(std::string name, Builder builder, std::vector<std::string> aliases) {
    SceneContext& s = state();
    // Registering a name again replaces its earlier entry. Only main names are compared here, so
    // an alias may equal another entry's name; Lookup then returns whichever was registered first.
    std::erase_if(s.entries, [&](const SceneContext::Entry& e) { return e.name == name; });
    s.entries.push_back({std::move(name), std::move(aliases), std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) { return state().Lookup(name) != nullptr; }

bool SceneManager::LoadScene(std::string_view name) {
    SceneContext& s = state();
    const SceneContext::Entry* entry = s.Lookup(name);
    if (!entry) {
        Log::Error("scene \"" + std::string(name) + "\" is not registered; staying in the current scene");
        return false;
    }
    // A later request in the same frame overwrites this one, so the last call wins.
    s.pendingLoad = entry;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, int framesToLoad) {
    SceneContext& s = state();
    const SceneContext::Entry* entry = s.Lookup(name);
    if (!entry) {
        Log::Error("scene \"" + std::string(name) + "\" is not registered; staying in the current scene");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The frames share the first 0.9 of the progress, and activation sets it to 1. With
    // framesToLoad 3 the step is 0.3, so the third EndFrame reaches 0.9. The max keeps a count of
    // zero or less from breaking the division.
    s.pendingAsync.push_back({entry, operation, 0.9f / static_cast<float>(std::max(1, framesToLoad))});
    return operation;
}

Scene* SceneManager::activeScene() noexcept { return state().active.get(); }

Scene& SceneManager::persistentScene() {
    SceneContext& s = state();
    // Made on first request, which is why the frame code tests persistent for null.
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *s.persistent;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Scene& keep = persistentScene();
    if (&object.scene() == &keep) return;
    if (object.transform().parent()) {
        Log::Warning("DontDestroyOnLoad works on root objects only: \"" + object.name() + "\" stays with its scene");
        return;
    }
    object.scene().MoveRootTo(object, keep);
}

void SceneManager::ForEachScene(const std::function<void(Scene&)>& phase) {
    SceneContext& s = state();
    if (s.persistent) phase(*s.persistent);
    if (s.active) phase(*s.active);
}

void SceneManager::Tick(float unscaledDeltaTime) {
    SceneContext& s = state();
    Time::BeginFrame(unscaledDeltaTime);
    s.fixedAccumulator += Time::deltaTime();
    // The slack keeps a frame of exactly one step from losing it to rounding.
    const float step = Time::fixedStep();
    // Whole steps are taken out and the rest carries over: 0.05 gathered with a step of 0.02 runs
    // two steps and leaves 0.01.
    while (s.fixedAccumulator >= step * 0.9999f) {
        // The slack can let a step run on slightly less than a full step of time, so the max stops
        // the remainder from going negative.
        s.fixedAccumulator = std::max(0.0f, s.fixedAccumulator - step);
        Time::BeginFixedStep();
        if (s.persistent) s.persistent->RunFixedStep();
        if (s.active) s.active->RunFixedStep();
        Time::EndFixedStep();
    }
    // Phase by phase across both scenes: all updates happen before any routine resumes.
    if (s.persistent) s.persistent->RunUpdate();
    if (s.active) s.active->RunUpdate();
    if (s.persistent) s.persistent->RunRoutines();
    if (s.active) s.active->RunRoutines();
    if (s.persistent) s.persistent->RunAfterUpdate();
    if (s.active) s.active->RunAfterUpdate();
    if (s.persistent) s.persistent->RunLateUpdate();
    if (s.active) s.active->RunLateUpdate();
}

void SceneManager::EndFrame() {
    SceneContext& s = state();
    if (s.persistent) s.persistent->EndFrame();
    if (s.active) s.active->EndFrame();
    for (SceneContext::PendingAsync& pending : s.pendingAsync) {
        AsyncOperation& op = *pending.operation;
        op.progress = std::min(0.9f, op.progress + pending.step);
        // Repeated additions may land just under 0.9, hence the tolerance. A load already pending
        // keeps its place, and a finished operation waits at 0.9 until the slot is free and
        // activation is allowed.
        if (op.progress >= 0.9f - 1e-4f && op.allowSceneActivation && !s.pendingLoad) s.pendingLoad = pending.entry;
    }
    ActivatePending();
}

void SceneManager::ActivatePending() {
    SceneContext& s = state();
    const SceneContext::Entry* entry = std::exchange(s.pendingLoad, nullptr);
    if (!entry) return;
    // Without this reset the assignment below would construct the new scene before destroying the
    // old one. While the old scene is torn down, activeScene() returns null.
    s.active.reset(); // the old scene's objects get OnDisable and OnDestroy first
    s.active = std::make_unique<Scene>(entry->name);
    // Completes every operation waiting for this entry, even when a plain LoadScene caused the
    // swap. Operations for other scenes stay queued. This comes before the builder, so isDone
    // already holds when the builder and the loaded handlers run.
    for (auto it = s.pendingAsync.begin(); it != s.pendingAsync.end();) {
        if (it->entry == entry) {
            it->operation->progress = 1.0f;
            it->operation->isDone = true;
            it = s.pendingAsync.erase(it);
        } else {
            ++it;
        }
    }
    // A load asked for by the old scene's teardown is dropped, but one asked for while
    // building the new scene takes effect at the end of the next frame.
    entry->builder(*s.active);
    s.loaded.Raise(*s.active);
}

void SceneManager::ApplicationPause(bool paused) {
    ForEachScene([paused](Scene& scene) { scene.BroadcastApplicationPause(paused); });
}

void SceneManager::ApplicationQuit() {
    ForEachScene([](Scene& scene) { scene.BroadcastApplicationQuit(); });
}

void SceneManager::Reset() { state().Clear(); }

Event<Scene&>& SceneManager::sceneLoaded() { return state().loaded; }

} // namespace sf
