/*
 * Builds the level-end course from primitive parts in two stages. Build lays the road, edges, sign
 * and rocket and gives each segment an EndRoad with a multiplier and two empty parents, one for
 * blocks and one for money. It also stores BuildRow as a function pointer in BreakableLevelEnd,
 * through which a segment's parents are filled later, by Row or, on the last segment, by
 * LastSegment. The stages meet in EndRoad: its parent transforms must be set before blocks are
 * added, and its init calls come once the parts they follow exist.
 */
#include "game/templates/BreakableCourseTemplate.h"

#include <array>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/levelend/BreakableLevelEnd.h"
#include "game/levelend/EndRoad.h"
#include "game/levelend/Safe.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/BreakbableWall.h"
#include "game/templates/BreakableTemplates.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"

namespace sf::game {
namespace {

using P = PrimitiveType;

constexpr float kRoadWidth = 7.0f;
constexpr float kRowOffset = 6.0f; // the row stands this far into its segment
constexpr float kBlockX = 2.0f;    // three blocks at -2, 0, 2 close the road
constexpr float kBlockSize = 1.8f;
constexpr float kWallZ = 3.0f;     // into the last segment
constexpr float kRocketZ = 14.0f;  // past the last segment's start

GameObject& Child(GameObject& parent, const std::string& name, const Vec3& localPosition) {
    GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
    o.transform().SetLocalPosition(localPosition);
    return o;
}

void Trigger(GameObject& o, const Vec3& size, const Vec3& center) {
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    box.SetIsTrigger(true);
}

// Money on top of the block at `x`: `count` coins in a row, in the segment's next money group,
// homing in on the runner when the block breaks.
void AddMoney(EndRoad& road, float x, int count) {
    // The group is made even when `count` is 0, as in the last row, so a row has as many money
    // groups as blocks, in the same order.
    GameObject& group = Child(road.moneyTransform->gameObject(), "Money", {x, 0.0f, 0.0f});
    const Template money = BreakableTemplates::Money();
    for (int i = 0; i < count; ++i) {
        Transform& coin = group.scene().Instantiate(money, &group.transform()).transform();
        // Centres the coins on the group: 3 coins stand at -0.5, 0 and 0.5, and 2 at -0.25 and
        // 0.25. The height puts them at the block's top.
        coin.SetLocalPosition({(static_cast<float>(i) - 0.5f * static_cast<float>(count - 1)) * 0.5f, kBlockSize, 0.0f});
    }
}

void Block(EndRoad& road, float x, int index, int damage, int coins, bool vault) {
    GameObject& o = Child(road.breakableObstaclesTransform->gameObject(), "Block", {x, 0.0f, 0.0f});
    BreakableObstacle& block = o.AddComponent<BreakableObstacle>();
    block.isLevelEndObstacle = true; // before it wakes: the creation step reads it
    block.isVault = vault;
    block.damage = damage;
    o.SetLayer(Breakable::kLayer);
    const std::array<Color, 3> colors = Palette::Current().CourseBlocks();
    // Row passes its index plus the block's place, so neighbours differ and the pattern shifts by
    // one each row: row 4 takes colours 1, 2, 0. A vault is gold whatever its index.
    const Color color = colors[static_cast<size_t>(index) % colors.size()];
    block.breakableObstacleModel =
        TemplateParts::Add(o, "Model", P::RoundedBox, {0, kBlockSize * 0.5f, 0}, Vec3(kBlockSize), vault ? Palette::Current().gold : color)
            .transform();
    block.healthText = TemplateParts::AddLabel(o, "Health", "0", {0, kBlockSize * 0.55f, -kBlockSize * 0.5f - 0.1f}, 0.8f, false);
    AddMoney(road, x, coins);
    Trigger(o, Vec3(kBlockSize), {0, kBlockSize * 0.5f, 0});
    road.secondRowObstacles.emplace_back(block);
}

void SafeBlock(EndRoad& road, int health) {
    GameObject& o = Child(road.breakableObstaclesTransform->gameObject(), "Safe", Vec3(0.0f));
    Safe& safe = o.AddComponent<Safe>();
    safe.isLevelEndObstacle = true;
    safe.damage = BreakableCourseTemplate::kSafeDamage;
    // Unlike Block, which leaves health to the road, the safe carries its own and is not put in
    // secondRowObstacles.
    safe.health = health;
    o.SetLayer(Breakable::kLayer);
    GameObject& model = Child(o, "Model", {0, kBlockSize * 0.5f, 0});
    safe.breakableObstacleModel = model.transform();
    TemplateParts::Add(model, "Body", P::RoundedBox, Vec3(0.0f), Vec3(kBlockSize), Palette::Current().safe);
    // The hinge sits at the door's left edge, and the plate is moved back by the same 0.72, so the
    // closed door is centred on the body with its back against the front face. Turning the hinge
    // swings the door about that edge.
    GameObject& hinge = Child(model, "Door", {-kBlockSize * 0.4f, 0.0f, -kBlockSize * 0.5f});
    TemplateParts::Add(hinge, "Door Plate", P::Box, {kBlockSize * 0.4f, 0, -0.05f}, {kBlockSize * 0.8f, kBlockSize * 0.8f, 0.1f},
                       Palette::Current().safeDoor);
    safe.doorPivotTransform = hinge.transform();
    // Child of the hinge, so the valve swings with the door and can still turn about its own
    // centre.
    GameObject& valve = Child(hinge, "Valve", {kBlockSize * 0.4f, 0.0f, -0.15f});
    TemplateParts::Add(valve, "Wheel", P::Cylinder, Vec3(0.0f), {0.7f, 0.08f, 0.7f}, Palette::Current().gold, {90, 0, 0});
    TemplateParts::Add(valve, "Spoke", P::Box, Vec3(0.0f), {0.8f, 0.1f, 0.1f}, Palette::Current().gold);
    safe.valveTransform = valve.transform();
    safe.healthText = TemplateParts::AddLabel(o, "Health", "0", {0, kBlockSize + 0.5f, 0}, 0.8f);
    AddMoney(road, 0.0f, 6);
    Trigger(o, Vec3(kBlockSize), {0, kBlockSize * 0.5f, 0});
}

// The row of blocks across the road, its money groups beside it, one per block.
void Rows(GameObject& segment, EndRoad& road) {
    // Only empty parents are made here. Both lie at the same offset, so a block and its money
    // group given the same x line up.
    road.breakableObstaclesTransform = Child(segment, "Blocks", {0.0f, 0.0f, kRowOffset}).transform();
    road.moneyTransform = Child(segment, "Money", {0.0f, 0.0f, kRowOffset}).transform();
}

void Row(EndRoad& road, int index) {
    const int damage = BreakableCourseTemplate::DamageOf(index);
    // True for index 6, 13, 20 and so on. Where a safe and a vault fall on the same row, as at 27
    // (27 % 7 is 6, 27 % 4 is 3), the safe takes the middle and the row has no vault.
    const bool safe = index % BreakableCourseTemplate::kSafeEvery == BreakableCourseTemplate::kSafeEvery - 1;
    // Set before the loop, because the safe gets twice this value: row 6 has health 42, its safe
    // 84.
    road.secondBreakableHealth = BreakableCourseTemplate::HealthOf(index);
    for (int b = 0; b < BreakableCourseTemplate::kBlocksPerRow; ++b) {
        const float x = kBlockX * static_cast<float>(b - 1);
        if (b == 1 && safe)
            SafeBlock(road, 2 * road.secondBreakableHealth);
        else
            Block(road, x, index + b, damage, 2 + index / 10, b == 1 && index % 4 == 3);
    }
}

// The end: the wall the gun throws its stickmen at, and the row that stops every runner.
void LastSegment(GameObject& segment, EndRoad& road) {
    // The wall stands at 3 and the last row at 6, so a runner meets the wall first.
    for (int b = 0; b < BreakableCourseTemplate::kBlocksPerRow; ++b) {
        GameObject& o = Child(segment, "Wall", {kBlockX * static_cast<float>(b - 1), 0.0f, kWallZ});
        o.SetLayer(Breakable::kLayer);
        TemplateParts::Add(o, "Bricks", P::Box, {0, 1.2f, 0}, {kBlockSize, 2.4f, 0.6f}, Palette::Current().courseWall);
        BreakbableWall& wall = o.AddComponent<BreakbableWall>();
        wall.health = BreakableCourseTemplate::kWallHealth;
        wall.healthText = TemplateParts::AddLabel(o, "Health", "0", {0, 1.3f, -0.4f}, 0.8f, false);
        wall.Init();
        Trigger(o, {kBlockSize, 2.4f, 0.6f}, {0, 1.2f, 0});
    }
    // No coins and no vault here, and health and damage come from constants, not from the
    // per-index formulas.
    road.secondBreakableHealth = BreakableCourseTemplate::kLastRowHealth;
    for (int b = 0; b < BreakableCourseTemplate::kBlocksPerRow; ++b)
        Block(road, kBlockX * static_cast<float>(b - 1), b, BreakableCourseTemplate::kLastRowDamage, 0, false);
}

// Segment 12, for example, starts at z 121 (1 + 12 * 10), has multiplier 14 and takes band 2.
void Segment(GameObject& course, BreakableLevelEnd& end, int index) {
    const float z = BreakableCourseTemplate::kFirstSegmentZ + BreakableCourseTemplate::kSegmentLength * static_cast<float>(index);
    GameObject& segment = Child(course, "Segment " + std::to_string(index), {0.0f, 0.0f, z});
    EndRoad& road = segment.AddComponent<EndRoad>();
    road.multiplier = BreakableCourseTemplate::MultiplierOf(index);
    // Road bands down the course, warm to cool, five segments each, so the far ones read as the prize.
    const std::array<Color, 6> bands = Palette::Current().CourseBands();
    // The modulo keeps the lookup in range past segment 29: 30 to 34 take the first band again.
    const Color band = bands[static_cast<size_t>(index / 5) % bands.size()];
    const float half = BreakableCourseTemplate::kSegmentLength * 0.5f;
    // The box is centred half a segment ahead and a quarter unit down, so it runs from the
    // segment's start to the next one's and its top lies at height 0.
    road.block = TemplateParts::Add(segment, "Road", P::Box, {0, -0.25f, half},
                                    {kRoadWidth, 0.5f, BreakableCourseTemplate::kSegmentLength}, band);
    road.blocks.push_back(road.block);
    TextLabel3D& label = TemplateParts::AddLabel(segment, "Multiplier", "x1", {0, 0.02f, 2.5f}, 1.6f, false);
    label.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f}); // printed on the road
    road.multiplierText = label;
    // Comes after the multiplier, road box and label are assigned, so the road is complete when it
    // is initialised.
    road.InitBlock();
    Rows(segment, road);
    // Segments are added in index order, so endRoads[i] is segment i.
    end.endRoads.emplace_back(segment.transform());
}

void Edges(GameObject& course) {
    // 1 + 44 * 10 = 441, so the edges run unbroken from the finish to the end of the last segment.
    // Their inner sides touch the road at 3.5 and their tops stand 0.2 above it.
    const float length = BreakableCourseTemplate::LengthOfCourse();
    for (float side : {-1.0f, 1.0f})
        TemplateParts::Add(course, "Edge", P::Box, {side * (kRoadWidth * 0.5f + 0.15f), -0.1f, length * 0.5f},
                           {0.3f, 0.6f, length}, Palette::Current().roadEdge);
    // From the finish to the first segment.
    TemplateParts::Add(course, "Approach", P::Box, {0, -0.25f, BreakableCourseTemplate::kFirstSegmentZ * 0.5f},
                       {kRoadWidth, 0.5f, BreakableCourseTemplate::kFirstSegmentZ},
                       Palette::Current().courseBand1);
}

void Sign(GameObject& course, BreakableLevelEnd& end) {
    GameObject& sign = Child(course, "High Score Sign", {kRoadWidth * 0.5f + 0.9f, 0.0f, 0.0f});
    TemplateParts::Add(sign, "Post", P::Cylinder, {0, 1.2f, 0}, {0.2f, 2.4f, 0.2f}, Palette::Current().courseSign);
    TemplateParts::Add(sign, "Board", P::RoundedBox, {0, 2.9f, 0}, {2.6f, 1.5f, 0.2f}, Palette::Current().courseSign);
    // The text's "<size=13>" is in font units: a font of 20 units scaled to a few hundredths reads at board size.
    TextLabel3D& text = TemplateParts::AddLabel(sign, "Best", "", {0, 2.9f, -0.15f}, 20.0f, false);
    text.transform().SetLocalScale(Vec3(0.035f));
    end.highScoreSign = sign.transform();
}

void Rocket(GameObject& course, BreakableLevelEnd& end) {
    // With 43 as the last index this is 1 + 430 + 14 = 445, four units beyond the end of the road.
    const float z = BreakableCourseTemplate::kFirstSegmentZ +
                    BreakableCourseTemplate::kSegmentLength * static_cast<float>(BreakableLevelEnd::kLastRoadIndex) + kRocketZ;
    GameObject& rocket = Child(course, "Rocket", {0.0f, 0.0f, z});
    TemplateParts::Add(rocket, "Body", P::Cylinder, {0, 3.0f, 0}, {1.6f, 6.0f, 1.6f}, Palette::Current().rocket);
    TemplateParts::Add(rocket, "Nose", P::Cone, {0, 6.9f, 0}, {1.6f, 1.8f, 1.6f}, Palette::Current().hazard);
    for (float side : {-1.0f, 1.0f})
        TemplateParts::Add(rocket, "Fin", P::Box, {side * 1.0f, 0.8f, 0}, {0.5f, 1.6f, 0.2f}, Palette::Current().hazard);
    end.rocketTransform = rocket.transform();
}

} // namespace

int BreakableCourseTemplate::MultiplierOf(int index) { return 2 + index; }

// Integer division rounds the last term down: index 3 gives 6 + 9 + 4 = 19, index 42 gives 6 + 126
// + 882 = 1014.
int BreakableCourseTemplate::HealthOf(int index) { return 6 + 3 * index + index * index / 2; }

// Steps up once every four segments: 1 for 0 to 3, 2 for 4 to 7, 11 at 42.
int BreakableCourseTemplate::DamageOf(int index) { return 1 + index / 4; }

float BreakableCourseTemplate::LengthOfCourse() { return kFirstSegmentZ + kSegmentLength * static_cast<float>(kSegments); }

// Needs a road that Segment has prepared, since the blocks hang from its parents. Call it once per
// segment: nothing here clears a row, so a second call would add another on top.
void BreakableCourseTemplate::BuildRow(EndRoad& road, int index) {
    if (index == BreakableLevelEnd::kLastRoadIndex)
        LastSegment(road.gameObject(), road);
    else
        Row(road, index);
    // Both calls follow the building step, when the row's blocks and money groups are in place.
    road.InitBreakables();
    road.InitializeMoneyObjectsForObstacles();
}

void BreakableCourseTemplate::Build(GameObject& course) {
    BreakableLevelEnd& end = course.AddComponent<BreakableLevelEnd>();
    end.buildRow = &BuildRow;
    end.endRoads.reserve(kSegments);
    Edges(course);
    for (int i = 0; i < kSegments; ++i) Segment(course, end, i);
    Sign(course, end);
    Rocket(course, end);
}

} // namespace sf::game
