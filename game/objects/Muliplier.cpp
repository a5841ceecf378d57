/*
 * Dresses a multiplier block from its own fields, passing over a missing label or cube.
 */
#include "game/objects/Muliplier.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/core/Extentions.h"

namespace sf::game {

void Muliplier::Init() {
    if (TextLabel3D* label = multiplierText.Get())
        label->SetText("x" + Extentions::FormatFloat(multiplier, "0.0"));
    // Without a material the cubes keep the look they have.
    if (!multiplierMat) return;
    for (const Ref<MeshRenderer>& cube : cubes)
        if (MeshRenderer* renderer = cube.Get()) renderer->SetSharedMaterial(multiplierMat);
}

} // namespace sf::game
