/*
 * Assembles the end-of-level objects up front, except the breakable course, which is handed on as
 * a function to call later. Build makes two sibling roots under the finish object and stores them
 * in the finish, and CrossLevelEnd fills the first. Inside it the blocks hang from the walk
 * target, so their positions count from there and not from the finish line. The manager on that
 * same object receives the blocks nearest first, and a block's index fixes its distance, factor
 * and colour.
 */
#include "game/templates/LevelEndTemplate.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/levelend/Finish.h"
#include "game/levelend/LevelEnd.h"
#include "game/objects/Muliplier.h"
#include "game/objects/MultiplierManager.h"
#include "game/templates/BreakableCourseTemplate.h"
#include "game/templates/LevelTemplates.h"

#include <array>
#include <string>

namespace sf::game {
namespace {

using P = PrimitiveType;

constexpr int kBlocksPerBand = 5;
constexpr float kBlockSpacing = 3.0f; // as far apart as the thrown stickmen land
constexpr float kFirstLanding = 1.5f; // units from the walk target to the first block
constexpr float kWalkTargetZ = 1.0f;  // just past the finish line
constexpr float kRoadWidth = 7.0f;    // wide enough for the row beside the runner's path
constexpr float kRoadCentreX = -0.5f;

GameObject& Child(GameObject& parent, const char* name, const Vec3& localPosition = Vec3(0.0f)) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(localPosition);
    return o;
}

void Road(GameObject& parent) {
    // Boxes are placed by their centre, so half the length in z makes the road start at the
    // parent's origin.
    const float half = LevelEndTemplate::kRoadLength * 0.5f;
    TemplateParts::Add(parent, "Road", P::Box, {kRoadCentreX, -0.25f, half},
                       {kRoadWidth, 0.5f, LevelEndTemplate::kRoadLength}, Palette::Current().road);
    for (float side : {-1.0f, 1.0f})
        TemplateParts::Add(parent, "Edge", P::Box,
                           {kRoadCentreX + side * (kRoadWidth * 0.5f + 0.15f), -0.1f, half},
                           {0.3f, 0.6f, LevelEndTemplate::kRoadLength}, Palette::Current().roadEdge);
}

void Block(GameObject& row, MultiplierManager& manager, int index) {
    // Local to the walk target: block 0 lies at 1.5 and block 10 at 31.5.
    const float z = kBlockSpacing * static_cast<float>(index) + kFirstLanding;
    GameObject& o = Child(row, ("Multiplier " + std::to_string(index)).c_str(),
                          {LevelEnd::kRowOffsetX, LevelEndTemplate::kHiddenDepth, z});
    // At zero scale neither the cubes nor the label show, even where the ground would not cover
    // them.
    o.transform().SetLocalScale(Vec3(0.0f));
    Muliplier& block = o.AddComponent<Muliplier>();
    block.multiplier = LevelEndTemplate::FactorOf(index);
    const std::array<Color, 6> bands = Palette::Current().LevelEndBands();
    // Five blocks share a colour and the six bands repeat: index 29 gives 5, the last band, and
    // index 30 wraps to 0.
    const Color color = bands[static_cast<size_t>(index / kBlocksPerBand) % bands.size()];
    block.multiplierMat = TemplateParts::SharedMaterial(color);
    block.cubes.emplace_back(
        &TemplateParts::Add(o, "Top", P::RoundedBox, {0, 0.05f, 0}, {2.5f, 0.3f, 2.7f}, color));
    block.cubes.emplace_back(
        &TemplateParts::Add(o, "Base", P::Box, {0, -0.43f, 0}, {2.3f, 0.5f, 2.5f}, color));
    block.multiplierText =
        TemplateParts::AddLabel(o, "Factor", "x1.0", {-1.1f, 0.6f, 0}, 0.7f); // beside the landing spot
    manager.mulipliers.emplace_back(block);
}

void CrossLevelEnd(GameObject& cross) {
    Road(cross);
    // The sunken bed the blocks rise out of, so the row reads as a lane of its own.
    const float rowLength = kBlockSpacing * LevelEndTemplate::kMultiplierBlocks;
    TemplateParts::Add(cross, "Row Bed", P::Box,
                       {LevelEnd::kRowOffsetX, 0.01f, kWalkTargetZ + rowLength * 0.5f},
                       {2.6f, 0.02f, rowLength}, Palette::Current().levelEndRowBed);
    GameObject& walkTarget = Child(cross, "Level End", {0.0f, 0.0f, kWalkTargetZ});
    walkTarget.AddComponent<LevelEnd>();
    MultiplierManager& manager = walkTarget.AddComponent<MultiplierManager>();
    // Up past the road, a little back, then settled: a toy-like pop.
    manager.animationCurve =
        AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.7f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    manager.mulipliers.reserve(LevelEndTemplate::kMultiplierBlocks);
    // Nearest first, so a block's place in the manager's list equals its index.
    for (int i = 0; i < LevelEndTemplate::kMultiplierBlocks; ++i)
        Block(walkTarget, manager, i);
}

} // namespace

// Grows linearly from the nearest block: index 10 gives 1.0 + 0.1 * 10 = 2.0.
float LevelEndTemplate::FactorOf(int index) {
    return kFirstFactor + kFactorStep * static_cast<float>(index);
}

void LevelEndTemplate::Build(GameObject& o, Finish& finish) {
    GameObject& cross = Child(o, "Cross Level End");
    CrossLevelEnd(cross);
    finish.crossLevelEnd = cross;
    finish.breakableLevelEnd = Child(o, "Breakable Level End");
    // Stored, not called: the course stays an empty object until the builder is run.
    finish.buildCourse = &BreakableCourseTemplate::Build;
}

} // namespace sf::game
