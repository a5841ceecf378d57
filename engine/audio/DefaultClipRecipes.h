#pragma once
// The recipes of the clips the game plays by name: short, bright, toy-like sounds.

#include <vector>

#include "engine/audio/ClipRecipe.h"

namespace sf {

// "Pop", "Pop_2", "Pop_3", "Pop_5", "SkinBoxOpen", "Coins (3)", "Special & Powerup (21)".
[[nodiscard]] const std::vector<ClipRecipe>& DefaultClipRecipes();

} // namespace sf
