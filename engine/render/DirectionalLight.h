#pragma once
// The sun: parallel light travelling along its object's forward. The renderer uses the first
// enabled one of the scenes it draws.

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace sf {

class DirectionalLight : public Component {
public:
    Color color = Color(1.0f, 0.95f, 0.85f); // warm white
    float intensity = 0.85f;                 // >= 0; with the ambient light, white stays below full
    bool shadows = true;                     // where the quality level has shadows
    float shadowStrength = 0.6f;             // [0, 1]: 0 no darkening, 1 no direct light in shadow

    // Unit vector the light travels along (from the light into the scene).
    [[nodiscard]] Vec3 direction() const;
    // Turns the object so the light travels along `travel` (need not be unit length).
    void SetDirection(const Vec3& travel);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    int registrySlot = -1;
};

} // namespace sf
