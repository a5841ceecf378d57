#pragma once
// Per-scene lists of what the renderer draws: enabled renderers, cameras, lights, particle
// systems and text labels of active objects. Components enter on OnEnable and leave on
// OnDisable, so a frame walks exactly the drawable ones without searching the scene.

#include "engine/scene/SceneSystem.h"

#include <vector>

namespace sf {

class Camera;
class DirectionalLight;
class ParticleSystem;
class Renderer;
class TextLabel3D;

class RenderRegistry final : public SceneSystem {
public:
    explicit RenderRegistry(Scene&) {}
    ~RenderRegistry() override;

    void Add(Renderer& r);
    void Remove(Renderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(DirectionalLight& l);
    void Remove(DirectionalLight& l);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(TextLabel3D& t);
    void Remove(TextLabel3D& t);

    // In the order they were enabled, except that a removal moves the last one into the gap.
    [[nodiscard]] const std::vector<Renderer*>& rendererList() const noexcept { return renderers; }
    [[nodiscard]] const std::vector<Camera*>& cameraList() const noexcept { return cameras; }
    [[nodiscard]] const std::vector<DirectionalLight*>& lightList() const noexcept { return lights; }
    [[nodiscard]] const std::vector<ParticleSystem*>& particleSystemList() const noexcept {
        return particleSystems;
    }
    [[nodiscard]] const std::vector<TextLabel3D*>& labelList() const noexcept { return labels; }

    void OnObjectMoved(GameObject& object, Scene& destination) override;

private:
    template <typename T> static int& Slot(T& item) { return item.registrySlot; }
    template <typename T> void Insert(std::vector<T*>& list, T& item);
    template <typename T> void Erase(std::vector<T*>& list, T& item);
    template <typename T> void MoveTo(T& item, RenderRegistry& destination);

    std::vector<Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<DirectionalLight*> lights;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<TextLabel3D*> labels;
};

} // namespace sf
