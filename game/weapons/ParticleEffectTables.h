#pragma once
// The two effect tables of the particle manager, by index: scene effects and screen-space
// effects. Read from content/scenes/particles.json; a missing or unreadable file keeps the built-in tables.

#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "game/weapons/ParticleEffectDef.h"

namespace sf::game {

struct ParticleEffectTables {
    // Scene indices the game asks for: 0 finish confetti, 2 barrel blast and upgrade, 3 bullet
    // impact, 5 hit mark, 6 large explosion, 10 electricity, 11 fire, 12 grenade blast.
    std::vector<ParticleEffectDef> particleEffects = DefaultSceneEffects();
    std::vector<ParticleEffectDef> UIParticleEffects = DefaultUiEffects();

    void Fields(JsonFields& f) {
        f.Field("particleEffects", particleEffects);
        f.Field("UIParticleEffects", UIParticleEffects);
    }

    [[nodiscard]] static std::vector<ParticleEffectDef> DefaultSceneEffects();
    [[nodiscard]] static std::vector<ParticleEffectDef> DefaultUiEffects();
    // The shipped tables; the built-in ones (and one logged line) when the file is unreadable.
    [[nodiscard]] static ParticleEffectTables Load(const std::string& contentFolder);
};

} // namespace sf::game
