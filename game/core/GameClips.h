#pragma once
// The clips the game plays by name: short, bright, toy-like sounds, synthesised from recipes.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

namespace sf::game {

class GameClips {
public:
    // "Pop", "Pop_2", "Pop_3", "Pop_5", "SkinBoxOpen", "Coins (3)", "Special & Powerup (21)".
    [[nodiscard]] static const std::vector<ClipRecipe>& Recipes();
    // The recipes rendered, once for the whole process: scenes reload, the clips stay.
    [[nodiscard]] static const std::vector<AudioClip>& Clips();
};

} // namespace sf::game
