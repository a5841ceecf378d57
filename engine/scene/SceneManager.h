#pragma once
// Drives the engine's SceneContext: scenes by name, the one active scene, and the persistent
// scene that holds objects kept across loads. A load takes effect at the end of the frame: the
// current scene is destroyed and the new one built from its registered builder.
//
// The frame loop drives it: Tick (fixed steps, Update, routines, tweens, LateUpdate), then the
// caller renders, then EndFrame (destroys, scene loads).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneContext.h"

namespace sf {

class SceneManager {
public:
    using Builder = SceneContext::Builder;

    // Registers a scene; `aliases` name the same scene ("game" and "Game").
    static void Register(std::string name, Builder builder, std::vector<std::string> aliases = {});
    [[nodiscard]] static bool IsRegistered(std::string_view name);

    // Both return false (and log) for an unknown name; the current scene stays.
    static bool LoadScene(std::string_view name);
    // Loads over `framesToLoad` frames, reporting progress; null for an unknown name. By default
    // the scene comes at the end of the frame that asks, so the asking screen is drawn once and
    // holds nothing up.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, int framesToLoad = 1);

    [[nodiscard]] static Scene* activeScene() noexcept;
    [[nodiscard]] static Scene& persistentScene();
    // Keeps a root object (and its tree) alive across scene loads.
    static void DontDestroyOnLoad(GameObject& object);

    // First live component of T in the active scene, then in the persistent one.
    template <typename T> [[nodiscard]] static T* Find(bool includeInactive = false);
    template <typename T> [[nodiscard]] static std::vector<T*> FindAll(bool includeInactive = false);

    static void Tick(float unscaledDeltaTime);
    static void EndFrame();
    static void ApplicationPause(bool paused);
    static void ApplicationQuit();
    // Destroys every scene and forgets the registrations.
    static void Reset();
    // Engine only: the scenes driven from now on; null detaches.
    static void Attach(SceneContext* context) noexcept;

    // Raised after a scene was built, with its registered name.
    static Event<Scene&>& sceneLoaded();

private:
    static SceneContext& state();
    static void ActivatePending();
    static void ForEachScene(const std::function<void(Scene&)>& phase);
};

template <typename T> T* SceneManager::Find(bool includeInactive) {
    if (Scene* scene = activeScene())
        if (T* found = scene->Find<T>(includeInactive)) return found;
    return persistentScene().Find<T>(includeInactive);
}

template <typename T> std::vector<T*> SceneManager::FindAll(bool includeInactive) {
    std::vector<T*> out;
    if (Scene* scene = activeScene()) scene->FindAll(out, includeInactive);
    persistentScene().FindAll(out, includeInactive);
    return out;
}

} // namespace sf
