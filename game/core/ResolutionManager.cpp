#include "game/core/ResolutionManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderResolution.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace sf::game {

void ResolutionManager::Awake() {
    if (ResolutionManager* existing = instance.Get(); existing && existing != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    const Vec2 screen = Camera::screenSize();
    _screenWidth = static_cast<int>(screen.x);
    _screenHeight = static_cast<int>(screen.y);
    if (!transform().parent()) SceneManager::DontDestroyOnLoad(gameObject());
}

void ResolutionManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void ResolutionManager::ReduceResolution(float optimizationStrength) {
    // A factor of 1 leaves the render size following the window whole, so resizing it stays sharp.
    // A share rather than pixels: the render size keeps to the window's shape when it turns.
    if (optimizationStrength != 1.0f) RenderResolution::SetScale(optimizationStrength);
    Log::Info("Screen resolution : " + std::to_string(RenderResolution::width()) + " " +
              std::to_string(RenderResolution::height()));
}

} // namespace sf::game
