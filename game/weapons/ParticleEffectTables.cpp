/*
 * Holds the built-in scene and screen-space effects as compact rows and loads the tables from the
 * content folder. Make turns each Look row into a ParticleEffectDef, and a row's place in its
 * array becomes the index callers launch it by. The member initialisers of ParticleEffectTables
 * call both builders, so a new table object starts with the built-in effects.
 */
#include "game/weapons/ParticleEffectTables.h"

#include "game/core/SettingsFile.h"

namespace sf::game {
namespace {

// An aggregate, so that an effect fits in one braced row. Values are matched by position: moving a
// member or adding one in the middle shifts the values after it, and between neighbouring floats
// the compiler would not notice.
struct Look {
    const char* name;
    float duration;
    int burst;
    float rate;
    float lifeMin, lifeMax, speedMin, speedMax, sizeMin, sizeMax, endSize;
    Color start, end;
    float gravity, drag, radius;
    bool cone;
    float coneAngle;
    bool additive;
    // Last and with a default, so a row can leave it out; only Fire sets it.
    Vec3 offset{0.0f};
};

// Assigned by name because the two structs differ in order: here `additive` comes before `offset`,
// there after it. A field added to ParticleEffectDef but not copied here keeps its own default in
// the built-in effects.
ParticleEffectDef Make(const Look& l) {
    ParticleEffectDef d;
    d.name = l.name;
    d.duration = l.duration;
    d.burstCount = l.burst;
    // Zero leaves just the burst. Electricity relies on the stream: 45 a second over 2 seconds is
    // 90 particles, of which about 8 are alive at once, as they last 0.18 seconds at most.
    d.emissionRate = l.rate;
    d.lifetimeMin = l.lifeMin;
    d.lifetimeMax = l.lifeMax;
    d.speedMin = l.speedMin;
    d.speedMax = l.speedMax;
    d.sizeMin = l.sizeMin;
    d.sizeMax = l.sizeMax;
    d.endSize = l.endSize;
    d.startColor = l.start;
    d.endColor = l.end;
    d.gravity = l.gravity;
    d.drag = l.drag;
    d.radius = l.radius;
    d.cone = l.cone;
    d.coneAngle = l.coneAngle;
    d.additive = l.additive;
    d.offset = l.offset;
    return d;
}

// Alpha may be left out for an opaque colour; each end colour in the tables passes 0, so its
// particles fade away completely.
Color Rgb(int r, int g, int b, int a = 255) { return Color::FromBytes(r, g, b, a); }

} // namespace

// New effects belong at the end. A row put in before HitMark would take index 5 and push HitMark
// to 6, so the callers' fixed indices would launch the wrong effects.
std::vector<ParticleEffectDef> ParticleEffectTables::DefaultSceneEffects() {
    // Short, saturated and alpha-blended so they read on the pale road and the green ground alike:
    // bursts that fade out as they shrink.
    const Look looks[] = {
        {"FinishConfetti", 0.3f, 70, 0.0f, 1.0f, 1.6f, 6.0f, 11.0f, 0.18f, 0.32f, 0.8f, Rgb(255, 214, 40), Rgb(255, 60, 170, 0), 9.0f, 0.5f, 0.6f, true, 35.0f, false},
        {"CoinSparkle", 0.2f, 14, 0.0f, 0.3f, 0.5f, 2.0f, 4.0f, 0.12f, 0.22f, 0.1f, Rgb(255, 220, 70), Rgb(255, 255, 200, 0), 0.0f, 0.3f, 0.2f, false, 25.0f, false},
        {"UpgradeBurst", 0.2f, 36, 0.0f, 0.4f, 0.7f, 4.0f, 8.0f, 0.2f, 0.4f, 0.15f, Rgb(255, 170, 30), Rgb(255, 80, 20, 0), -1.5f, 0.6f, 0.3f, false, 25.0f, false},
        {"ImpactSparks", 0.1f, 18, 0.0f, 0.18f, 0.32f, 4.0f, 9.0f, 0.2f, 0.4f, 0.1f, Rgb(255, 140, 20), Rgb(230, 50, 13, 0), 6.0f, 0.2f, 0.05f, false, 25.0f, false},
        {"DustPuff", 0.15f, 12, 0.0f, 0.4f, 0.7f, 1.0f, 2.5f, 0.3f, 0.5f, 1.6f, Rgb(235, 230, 220, 200), Rgb(200, 195, 190, 0), -0.5f, 0.7f, 0.3f, false, 25.0f, false},
        {"HitMark", 0.1f, 6, 0.0f, 0.2f, 0.3f, 0.5f, 1.5f, 0.5f, 0.7f, 0.3f, Rgb(255, 60, 60), Rgb(255, 255, 255, 0), 0.0f, 0.5f, 0.05f, false, 25.0f, false},
        {"LargeExplosion", 0.25f, 48, 0.0f, 0.5f, 0.9f, 5.0f, 12.0f, 0.45f, 0.9f, 0.2f, Rgb(255, 150, 30), Rgb(120, 30, 10, 0), -2.0f, 0.7f, 0.5f, false, 25.0f, false},
        {"Smoke", 0.3f, 10, 8.0f, 0.8f, 1.2f, 0.5f, 1.5f, 0.4f, 0.7f, 2.0f, Rgb(90, 90, 100, 190), Rgb(60, 60, 70, 0), -1.5f, 0.4f, 0.3f, false, 25.0f, false},
        {"HealSparkle", 0.3f, 16, 10.0f, 0.5f, 0.8f, 1.0f, 2.5f, 0.12f, 0.24f, 0.0f, Rgb(90, 255, 120), Rgb(200, 255, 200, 0), -3.0f, 0.3f, 0.4f, false, 25.0f, false},
        {"StarBurst", 0.15f, 24, 0.0f, 0.3f, 0.6f, 3.0f, 7.0f, 0.15f, 0.3f, 0.0f, Rgb(80, 220, 255), Rgb(255, 255, 255, 0), 2.0f, 0.4f, 0.1f, false, 25.0f, false},
        // Also six times its size, in front of the block: sparks that stay on its face.
        {"Electricity", 2.0f, 8, 45.0f, 0.08f, 0.18f, 0.5f, 1.5f, 0.08f, 0.2f, 0.5f, Rgb(120, 220, 255), Rgb(230, 250, 255, 0), 0.0f, 0.0f, 0.15f, false, 25.0f, false},
        // Launched well above a burning block at six times its size: it starts down inside the
        // block's top and licks a unit or two above it.
        {"Fire", 2.5f, 6, 40.0f, 0.35f, 0.6f, 0.2f, 0.45f, 0.14f, 0.22f, 0.1f, Rgb(255, 190, 40), Rgb(255, 40, 10, 0), -0.5f, 0.3f, 0.15f, true, 15.0f, false, {0.0f, -0.4f, 0.0f}},
        {"GrenadeBlast", 0.2f, 32, 0.0f, 0.35f, 0.6f, 4.0f, 9.0f, 0.3f, 0.55f, 0.2f, Rgb(255, 235, 90), Rgb(255, 90, 20, 0), -1.0f, 0.6f, 0.3f, false, 25.0f, false},
    };
    std::vector<ParticleEffectDef> defs;
    for (const Look& look : looks) defs.push_back(Make(look));
    return defs;
}

// In this order the debug keys of ParticleManager reach them: L launches UIConfetti, K UISparkles
// and M UICoinBurst.
std::vector<ParticleEffectDef> ParticleEffectTables::DefaultUiEffects() {
    const Look looks[] = {
        {"UIConfetti", 0.3f, 60, 0.0f, 0.9f, 1.4f, 5.0f, 9.0f, 0.15f, 0.28f, 0.8f, Rgb(255, 90, 200), Rgb(255, 220, 40, 0), 8.0f, 0.5f, 0.4f, true, 40.0f, false},
        {"UISparkles", 0.3f, 20, 10.0f, 0.4f, 0.7f, 1.5f, 3.0f, 0.1f, 0.2f, 0.0f, Rgb(255, 255, 190), Rgb(255, 220, 90, 0), 0.0f, 0.4f, 0.5f, false, 25.0f, false},
        {"UICoinBurst", 0.15f, 18, 0.0f, 0.4f, 0.6f, 3.0f, 6.0f, 0.15f, 0.25f, 0.2f, Rgb(255, 200, 40), Rgb(255, 240, 150, 0), 6.0f, 0.3f, 0.1f, false, 25.0f, false},
    };
    std::vector<ParticleEffectDef> defs;
    for (const Look& look : looks) defs.push_back(Make(look));
    return defs;
}

// Values read from the file are not bounded here; ToEmitter does that when ParticleManager::Fill
// builds its templates.
ParticleEffectTables ParticleEffectTables::Load(const std::string& contentFolder) {
    return SettingsFile::Load<ParticleEffectTables>(contentFolder, "particles.json", "particle effects");
}

} // namespace sf::game
