/*
 * Fills the level generator with templates, each a name and a function that adds primitives,
 * trigger boxes and game components to an object. The helpers build one kind of object each, and
 * Supply binds them to the generator's fields. Supply sets the stickman and money templates early
 * because the breakables, the gates and the hazards take them from the generator. The builders
 * here read the palette when they run, not when Supply does, so an object gets the colours current
 * at its making.
 */
#include "game/templates/LevelTemplates.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/level/Billboard.h"
#include "game/level/EnvironmentManager.h"
#include "game/level/LevelGenerator.h"
#include "game/levelend/Finish.h"
#include "game/objects/Breakable.h"
#include "game/objects/CollectableStickman.h"
#include "game/objects/MathGate.h"
#include "game/objects/MathGates.h"
#include "game/objects/Obstacle.h"
#include "game/objects/StickmanFigure.h"
#include "game/templates/BreakableTemplates.h"
#include "game/templates/HazardTemplates.h"
#include "game/templates/LevelEndTemplate.h"

namespace sf::game {
namespace {

using P = PrimitiveType;

// The palette of the look: a pale road, warm hazards, a bold team colour, gold money.
const Color kWhite = Colors::white;

// Adds a box that reports overlaps without blocking. The centre is relative to the object, whose
// origin is at ground level in this code, so callers raise it by half the height.
void Trigger(GameObject& o, const Vec3& size, const Vec3& center = Vec3(0.0f)) {
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    box.SetIsTrigger(true);
}

void RoadPart(GameObject& o) {
    o.SetTag(std::string(EnvironmentManager::kRoadPartTag)); // the theme tints its road
    // The part's origin is its near end: the box is centred at z = 15 and spans 0 to 30, with its
    // top at y = 0.
    const float half = LevelTemplates::kRoadPartLength * 0.5f;
    TemplateParts::Add(o, EnvironmentManager::kRoadName, P::Box, {0, -0.25f, half},
                       {LevelTemplates::kRoadWidth, 0.5f, LevelTemplates::kRoadPartLength},
                       Palette::Current().road);
    // Each edge starts where the road ends: centred at 3.15 and 0.3 wide, the right one runs from
    // x = 3.0 to 3.3.
    for (float side : {-1.0f, 1.0f})
        TemplateParts::Add(o, EnvironmentManager::kRoadEdgeName, P::Box,
                           {side * (LevelTemplates::kRoadWidth * 0.5f + 0.15f), -0.1f, half},
                           {0.3f, 0.6f, LevelTemplates::kRoadPartLength}, Palette::Current().roadEdge);
    // Dashes fall at 2.5, 7.5 and so on to 27.5, so the 5-unit rhythm carries on across parts laid
    // end to end.
    for (float z = 2.5f; z < LevelTemplates::kRoadPartLength; z += 5.0f)
        TemplateParts::Add(o, "Dash", P::Box, {0, 0.01f, z}, {0.15f, 0.02f, 2.0f},
                           Palette::Current().roadDash);
}

// A little person in the team colour, idling.
void Figure(GameObject& o, const Color& color, float scale) { StickmanFigure::Build(o, color, scale); }

// `vertical` wins over `doubled`: an upright pipe is single whatever the second flag says.
void Pipe(GameObject& o, bool vertical, bool doubled) {
    o.AddComponent<Obstacle>().obstacleType = vertical ? ObstacleType::VerticlePipe
                                                       : doubled ? ObstacleType::DoublePipe : ObstacleType::SinglePipe;
    if (vertical) {
        TemplateParts::Add(o, "Pipe", P::Cylinder, {0, 1.5f, 0}, {0.6f, 3.0f, 0.6f},
                           Palette::Current().hazard);
        TemplateParts::Add(o, "Band", P::Cylinder, {0, 2.2f, 0}, {0.65f, 0.3f, 0.65f},
                           Palette::Current().hazardStripe);
        Trigger(o, {0.6f, 3.0f, 0.6f}, {0, 1.5f, 0});
        return;
    }
    const int count = doubled ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        // The first pipe lies at y = 0.5, a second at 1.4. The 90 degree turn about z lays the
        // upright cylinder across the road.
        const float y = 0.5f + static_cast<float>(i) * 0.9f;
        TemplateParts::Add(o, "Pipe", P::Cylinder, {0, y, 0}, {0.6f, 2.8f, 0.6f}, Palette::Current().hazard,
                           {0, 0, 90});
        TemplateParts::Add(o, "Band", P::Cylinder, {0, y, 0}, {0.65f, 0.3f, 0.65f},
                           Palette::Current().hazardStripe, {0, 0, 90});
    }
    // The box reaches from the lowest to the highest pipe surface: one pipe gives y 0.2 to 0.8,
    // two give height 1.5 about centre 0.95, so 0.2 to 1.7.
    Trigger(o, {2.8f, 0.6f + 0.9f * static_cast<float>(count - 1), 0.6f}, {0, 0.5f + 0.45f * static_cast<float>(count - 1), 0});
}

void Spike(GameObject& o) {
    o.AddComponent<Obstacle>().obstacleType = ObstacleType::Spike;
    TemplateParts::Add(o, "Base", P::Box, {0, 0.1f, 0}, {2.4f, 0.2f, 1.0f}, Palette::Current().dark);
    // Four cones, at -0.9, -0.3, 0.3 and 0.9. The bound is a little over 0.9 so that rounding in
    // the repeated sum can't drop the last.
    for (float x = -0.9f; x <= 0.91f; x += 0.6f)
        TemplateParts::Add(o, "Spike", P::Cone, {x, 0.55f, 0}, {0.45f, 0.8f, 0.45f},
                           Palette::Current().metal);
    Trigger(o, {2.4f, 1.0f, 1.0f}, {0, 0.5f, 0});
}

// Translucent panels: blue adds, red takes away.

void Gate(GameObject& o, const char* side, float x, MathGates& gates, const Template& stickman) {
    GameObject& gate = o.scene().CreateGameObject(side, &o.transform());
    gate.transform().SetLocalPosition({x, 0, 0});
    TemplateParts::Add(gate, "Post", P::Cylinder, {-1.4f, 1.5f, 0}, {0.2f, 3.0f, 0.2f}, kWhite);
    TemplateParts::Add(gate, "Post", P::Cylinder, {1.4f, 1.5f, 0}, {0.2f, 3.0f, 0.2f}, kWhite);
    MathGate& g = gate.AddComponent<MathGate>();
    g.gateRenderer = TemplateParts::Add(gate, "Panel", P::Box, {0, 1.6f, 0}, {2.7f, 2.8f, 0.1f},
                                        Palette::Current().gatePositive);
    g.gateText = TemplateParts::AddLabel(gate, "Value", "+0", {0, 1.7f, -0.1f}, 1.3f, false);
    TemplateParts::FitLabel(*g.gateText, 2.3f); // two gates side by side: their numbers never merge
    g.collectableSticmanObject = stickman;
    // Narrower than the 3 units between the gate centres, so the left and right triggers leave a
    // gap of 0.2 and do not overlap.
    Trigger(gate, {2.8f, 3.0f, 0.4f}, {0, 1.5f, 0});
    // The name also picks the slot: any text but "Left" fills the right-hand fields.
    const bool left = std::string(side) == "Left";
    (left ? gates.leftGateObject : gates.rightGateObject) = gate;
    (left ? gates.leftGate : gates.rightGate) = g;
}

// `second` changes nothing but the colour of the arch; both finishes get the same level ends and
// trigger.
void FinishLine(GameObject& o, bool second) {
    LevelEndTemplate::Build(o, o.AddComponent<Finish>());
    // Squares of 0.5 centred from -2.75 to 2.75 cover x from -3 to 3, the full road width.
    for (int i = 0; i < 12; ++i)
        TemplateParts::Add(o, "Check", P::Box, {-2.75f + 0.5f * static_cast<float>(i), 0.02f, 0},
                           {0.5f, 0.04f, 0.5f}, i % 2 == 0 ? kWhite : Palette::Current().dark);
    const Color arch = second ? Palette::Current().gold : Palette::Current().team;
    for (float side : {-1.0f, 1.0f})
        TemplateParts::Add(o, "Pillar", P::Box, {side * 3.3f, 2.0f, 0}, {0.4f, 4.0f, 0.4f}, arch);
    TemplateParts::Add(o, "Banner", P::Box, {0, 4.2f, 0}, {7.0f, 0.8f, 0.3f}, arch);
    TemplateParts::AddLabel(o, "Text", "FINISH", {0, 4.2f, -0.2f}, 0.7f, false);
    Trigger(o, {6.0f, 4.0f, 0.5f}, {0, 2.0f, 0});
}

Template Make(const char* name, void (*build)(GameObject&)) { return Template(name, build); }

} // namespace

Template LevelTemplates::CollectableStickman() {
    return Template("Collectable Stickman", [](GameObject& o) {
        Figure(o, Palette::Current().team, 1.0f);
        Trigger(o, {0.8f, 1.5f, 0.8f}, {0, 0.75f, 0});
        o.AddComponent<game::CollectableStickman>();
    });
}

void LevelTemplates::Supply(LevelGenerator& g) {
    g._roadPartPrefab = Make("Road Part", RoadPart);
    g._roadPartLength = LevelTemplates::kRoadPartLength;
    g._collectableStickmanPrefab = CollectableStickman();
    g._moneyPrefab = BreakableTemplates::Money();
    // Two bars make a chevron. On the right (side 1) the upper bar turns by +45 degrees and the
    // lower by -45, so they meet in a ">"; side -1 flips both signs and gives "<".
    g._tutorialObjectsPrefab = Template("Tutorial", [](GameObject& o) {
        o.AddComponent<Billboard>(); // the chevrons face the start camera square-on
        TemplateParts::AddLabel(o, "Hint", "DRAG TO STEER", {0, 2.6f, 0}, 0.34f);
        // Flat gold chevrons, ">>" and "<<": arrows, unlike the white cones of a spike hazard.
        for (float side : {-1.0f, 1.0f})
            for (float x : {1.4f, 1.9f})
                for (float up : {-1.0f, 1.0f})
                    TemplateParts::Add(o, "Arrow", P::Box, {side * (x - 0.1f), 1.6f + up * 0.15f, 0}, {0.14f, 0.5f, 0.1f},
                                       Palette::Current().gold, {0, 0, up * side * 45.0f});
    });
    g._roaringGiantsPrefab = Template("Roaring Giants", [](GameObject& o) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject& giant = o.scene().CreateGameObject("Giant", &o.transform());
            // Well off the road, whose half width is 3, so even at triple size the giants stand
            // beside it.
            giant.transform().SetLocalPosition({side * 7.0f, 0, 0});
            Figure(giant, Palette::Current().hazard, 3.0f);
        }
    });
    // Emptied first so that a second call does not append the kinds again.
    g._breakableObstaclePrefabs.clear();
    // Pushed in numeric order, so a prefab's place in the list equals its enum value, 0 to 10.
    for (int kind = 0; kind <= 10; ++kind)
        g._breakableObstaclePrefabs.push_back(BreakableTemplates::Obstacle(static_cast<BreakableObstacleType>(kind), g._moneyPrefab,
                                                                           g._collectableStickmanPrefab));
    g._finishPrefab = Template("Finish", [](GameObject& o) { FinishLine(o, false); });
    g._finishPrefab2 = Template("Finish 2", [](GameObject& o) { FinishLine(o, true); });
    // The stickman template is captured by value, so the builder does not need the generator when
    // it runs later.
    g._mathGatesPrefab = Template("Math Gates", [stickman = g._collectableStickmanPrefab](GameObject& o) {
        MathGates& gates = o.AddComponent<MathGates>();
        // Index 0 is the positive look and index 1 the negative.
        gates.materials = {TemplateParts::SharedMaterial(Palette::Current().gatePositive),
                           TemplateParts::SharedMaterial(Palette::Current().gateNegative)};
        Gate(o, "Left", -1.5f, gates, stickman);
        Gate(o, "Right", 1.5f, gates, stickman);
    });
    g._skinCasePrefab = BreakableTemplates::SkinCase();
    g._obstaclePrefabs = {Make("Spike", Spike), Template("Vertical Pipe", [](GameObject& o) { Pipe(o, true, false); }),
                          Template("Single Pipe", [](GameObject& o) { Pipe(o, false, false); }),
                          Template("Double Pipe", [](GameObject& o) { Pipe(o, false, true); })};
    g._signPrefab = Template("Sign", [](GameObject& o) {
        TemplateParts::Add(o, "Post", P::Cylinder, {0, 1.0f, 0}, {0.15f, 2.0f, 0.15f},
                           Palette::Current().metal);
        TemplateParts::Add(o, "Board", P::RoundedBox, {0, 2.2f, 0}, {1.8f, 1.0f, 0.15f},
                           Palette::Current().team);
        TemplateParts::AddLabel(o, "Text", "GO!", {0, 2.2f, -0.1f}, 0.5f, false);
    });
    g._bonusLevelSign = Template("Bonus Level Sign", [](GameObject& o) {
        TemplateParts::Add(o, "Board", P::RoundedBox, {0, 2.5f, 0}, {3.0f, 1.2f, 0.2f},
                           Palette::Current().gold);
        TemplateParts::AddLabel(o, "Text", "BONUS", {0, 2.5f, -0.15f}, 0.7f, false);
    });
    HazardTemplates::Supply(g);
}

} // namespace sf::game
