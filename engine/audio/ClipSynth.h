#pragma once
// Renders clip recipes into clips. Deterministic: the same recipe gives the same samples, and the
// game's seeded random source is left alone.

#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipRecipe.h"

namespace sf {

class ClipSynth {
public:
    // Length: the last voice's release end. An empty recipe (or one with no sound) gives an empty clip.
    [[nodiscard]] static AudioClip Render(const ClipRecipe& recipe, int sampleRate = AudioClip::kSampleRate);
    [[nodiscard]] static std::vector<AudioClip> RenderAll(std::span<const ClipRecipe> recipes,
                                                          int sampleRate = AudioClip::kSampleRate);
    [[nodiscard]] static float LengthSeconds(const ClipRecipe& recipe);
};

} // namespace sf
