#pragma once
// Renders a tune into one clip that loops without a seam: the tails of notes that ring past the
// loop's end are folded onto its start. Deterministic.

#include "engine/audio/AudioClip.h"
#include "engine/audio/Tune.h"

namespace sf {

class MusicSynth {
public:
    [[nodiscard]] static AudioClip Render(const Tune& tune, int sampleRate = AudioClip::kSampleRate);
    [[nodiscard]] static float LoopSeconds(const Tune& tune) noexcept;
    [[nodiscard]] static float KeyHz(int key) noexcept;
};

} // namespace sf
