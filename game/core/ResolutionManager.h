#pragma once
// Lowers the size the 3D scene is drawn at once per run, by one factor on both sides, so weak
// devices stay fluid. Lives for the whole run; a copy that a later scene brings removes itself.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::game {

class ResolutionManager : public Component {
public:
    [[nodiscard]] static ResolutionManager* Instance() { return instance.Get(); }

    float androidOptimizationStrength = 1.0f; // scene value; factor on both sides, (0, 1]
    int _screenWidth = 0;                      // pixels, as the screen was at creation
    int _screenHeight = 0;

    // The render size becomes the recorded screen size times `optimizationStrength`, truncated.
    void ReduceResolution(float optimizationStrength);

    void Awake() override;
    void Start() override { ReduceResolution(androidOptimizationStrength); } // a copy on its way out never starts
    void OnDestroy() override;

private:
    static inline Ref<ResolutionManager> instance;
};

} // namespace sf::game
