/*
 * Makes the templates for breakable blocks, the coins on them and the skin case. A template here
 * is a name and a function that fills an empty game object with parts, a trigger box and its
 * component. For a block, Obstacle captures the type and the reward templates; Block then builds
 * the body, and AddRewards asks RewardsOf what to put on top and instantiates it as children.
 * Parts that game code moves later are handed over through fields of the component, so a new part
 * that must move with the model has to be its child.
 */
#include "game/templates/BreakableTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/Scene.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/objects/BreakableObstacle.h"
#include "game/objects/Collectable.h"
#include "game/objects/SkinCase.h"

#include <algorithm>
#include <string>

namespace sf::game {
namespace {

using P = PrimitiveType;

constexpr float kBlockWidth = 1.8f;
constexpr float kBlockHeight = 1.8f;
constexpr float kBlockDepth = 1.2f;
constexpr float kStickmanScale = 0.55f;

void Trigger(GameObject& o, const Vec3& size, const Vec3& center) {
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetCenter(center);
    box.SetIsTrigger(true);
}

// Up to four a row across the block's top, rows from the front back.
Vec3 SeatOnTop(int index, int count) {
    // `count` must be at least 1, or the next line divides by zero; AddRewards calls this only
    // from inside its loop, so that holds. 5 rewards give rows of 3 and 2, 7 give 4 and 3.
    const int perRow = count > 4 ? (count + 1) / 2 : count;
    const int row = index / perRow;
    // The back row may be shorter and is centred by its own length: of 5, index 3 is the first of
    // 2, so x is -0.5 * 0.55 = -0.275.
    const int inRow = std::min(perRow, count - row * perRow);
    // Narrows the spacing so a full row fits the top: 4 in a row get 1.5 / 3 = 0.5 instead of
    // 0.55. The max avoids a division by zero for a single reward.
    const float spacing = std::min(0.55f, (kBlockWidth - 0.3f) / static_cast<float>(std::max(1, perRow - 1)));
    const float x = (static_cast<float>(index % perRow) - 0.5f * static_cast<float>(inRow - 1)) * spacing;
    const float z = count > perRow ? (row == 0 ? -0.25f : 0.25f) : 0.0f;
    return {x, kBlockHeight, z};
}

// A banknote as a pickup: the flying-money blocks hold a stack of these.
Template Note() {
    return Template("Note", [](GameObject& o) {
        TemplateParts::Add(o, "Paper", P::Box, {0, 0.06f, 0}, {0.8f, 0.06f, 0.42f},
                           Palette::Current().moneyNote);
        TemplateParts::Add(o, "Band", P::Box, {0, 0.06f, 0}, {0.16f, 0.07f, 0.43f},
                           Palette::Current().moneyNoteBand);
        Trigger(o, {0.8f, 0.4f, 0.5f}, {0, 0.2f, 0});
        o.AddComponent<Collectable>();
    });
}

void AddRewards(GameObject& o, BreakableObstacle& block, BreakableObstacleType type, const Template& money,
                const Template& stickman) {
    const BreakableTemplates::Rewards rewards = BreakableTemplates::RewardsOf(type);
    const Template note = Note();
    for (int i = 0; i < rewards.count; ++i) {
        // Stickmen are checked first, then notes; with neither flag set the reward is a coin.
        const Template& kind = rewards.stickmen ? stickman : rewards.notes ? note : money;
        Transform& reward = o.scene().Instantiate(kind, &o.transform()).transform();
        if (rewards.notes) {
            // One fanned stack in the middle of the top.
            reward.SetLocalPosition({0.0f, kBlockHeight + 0.08f * static_cast<float>(i), 0.0f});
            // Five notes turn by -20, -10, 0, 10 and 20 degrees, each 0.08 above the one before,
            // so they show as a fan.
            reward.SetLocalEulerAngles({0.0f, -20.0f + 10.0f * static_cast<float>(i), 0.0f});
        } else {
            reward.SetLocalPosition(SeatOnTop(i, rewards.count));
            if (rewards.stickmen) {
                reward.SetLocalScale(Vec3(kStickmanScale));
                reward.SetLocalEulerAngles({0.0f, 180.0f, 0.0f}); // looking at the runner
            }
        }
        // Kept in creation order, which is also front row first, left to right.
        block.breakeRewards.push_back(reward);
    }
}

void Block(GameObject& o, BreakableObstacleType type, const Template& money, const Template& stickman) {
    BreakableObstacle& block = o.AddComponent<BreakableObstacle>();
    block._obstacleType = type;
    o.SetLayer(Breakable::kLayer);
    MeshRenderer& body =
        TemplateParts::Add(o, "Model", P::RoundedBox, {0, kBlockHeight * 0.5f, 0},
                           {kBlockWidth, kBlockHeight, kBlockDepth}, Palette::Current().block);
    // Only the body is handed over as the model. The base band, stripes and label are children of
    // the block itself, so moving the model alone leaves them where they are.
    block.breakableObstacleModel = body.transform();
    TemplateParts::Add(o, "Base Band", P::Box, {0, 0.14f, 0},
                       {kBlockWidth + 0.04f, 0.28f, kBlockDepth + 0.04f}, Palette::Current().hazard);
    // Four stripes at x -0.66, -0.22, 0.22 and 0.66. Their backs lie on the band's front face at
    // -0.62, so they are not buried in it.
    for (int i = 0; i < 4; ++i)
        TemplateParts::Add(o, "Stripe", P::Box,
                           {-0.66f + 0.44f * static_cast<float>(i), 0.14f, -kBlockDepth * 0.5f - 0.03f},
                           {0.16f, 0.3f, 0.02f}, Palette::Current().blockStripe, {0, 0, 35});
    block.healthText = TemplateParts::AddLabel(
        o, "Health", "0", {0, kBlockHeight * 0.55f, -kBlockDepth * 0.5f - 0.1f}, 1.0f, false);
    AddRewards(o, block, type, money, stickman);
    Trigger(o, {kBlockWidth, kBlockHeight, kBlockDepth}, {0, kBlockHeight * 0.5f, 0});
}

const char* TypeName(BreakableObstacleType type) {
    switch (type) {
    case BreakableObstacleType::Empty:
        return "Empty";
    case BreakableObstacleType::Money1:
        return "Money1";
    case BreakableObstacleType::Money2:
        return "Money2";
    case BreakableObstacleType::Money3:
        return "Money3";
    case BreakableObstacleType::Money5:
        return "Money5";
    case BreakableObstacleType::FlyingMoney:
        return "FlyingMoney";
    case BreakableObstacleType::Stickman1:
        return "Stickman1";
    case BreakableObstacleType::Stickman2:
        return "Stickman2";
    case BreakableObstacleType::Stickman3:
        return "Stickman3";
    case BreakableObstacleType::Stickman5:
        return "Stickman5";
    case BreakableObstacleType::Stickman7:
        return "Stickman7";
    }
    // Reached only by a value outside the listed types. With no default case, a compiler that
    // checks switches can point out a new type left out above.
    return "Unknown";
}

} // namespace

// The values are count, stickmen and notes, the fields AddRewards reads. A new type needs a case
// here and a name in TypeName; without one here it gets the same empty result as Empty.
BreakableTemplates::Rewards BreakableTemplates::RewardsOf(BreakableObstacleType type) {
    switch (type) {
    case BreakableObstacleType::Money1:
        return {1, false, false};
    case BreakableObstacleType::Money2:
        return {2, false, false};
    case BreakableObstacleType::Money3:
        return {3, false, false};
    case BreakableObstacleType::Money5:
        return {5, false, false};
    case BreakableObstacleType::FlyingMoney:
        return {5, false, true};
    case BreakableObstacleType::Stickman1:
        return {1, true, false};
    case BreakableObstacleType::Stickman2:
        return {2, true, false};
    case BreakableObstacleType::Stickman3:
        return {3, true, false};
    case BreakableObstacleType::Stickman5:
        return {5, true, false};
    case BreakableObstacleType::Stickman7:
        return {7, true, false};
    default:
        return {};
    }
}

Template BreakableTemplates::Money() {
    return Template("Money", [](GameObject& o) {
        TemplateParts::Add(o, "Coin", P::Cylinder, {0, 0.5f, 0}, {0.6f, 0.08f, 0.6f}, Palette::Current().gold,
                           {90, 0, 0});
        // Slightly smaller and set 0.02 forward, so it stands 0.01 proud of the coin's front and
        // leaves a rim visible around it.
        TemplateParts::Add(o, "Face", P::Cylinder, {0, 0.5f, -0.02f}, {0.4f, 0.06f, 0.4f},
                           Palette::Current().goldRim, {90, 0, 0});
        // The box is larger than the 0.6 coin, so a pickup registers a little before the coin
        // itself is touched.
        Trigger(o, {0.8f, 0.8f, 0.8f}, {0, 0.5f, 0});
        o.AddComponent<Collectable>();
    });
}

Template BreakableTemplates::Obstacle(BreakableObstacleType type, const Template& money,
                                      const Template& stickman) {
    // The lambda captures type and both templates by value, so the result does not depend on the
    // caller's arguments staying alive.
    return Template(std::string("Breakable Obstacle ") + TypeName(type),
                    [type, money, stickman](GameObject& o) { Block(o, type, money, stickman); });
}

Template BreakableTemplates::SkinCase() {
    return Template("Skin Case", [](GameObject& o) {
        // Qualified, because inside this function the plain name SkinCase finds the member
        // function and not the component type.
        game::SkinCase& c = o.AddComponent<game::SkinCase>();
        o.SetLayer(Breakable::kLayer);
        Scene& scene = o.scene();
        // The model's pivot sits 1 up: each hit's hop lands it back in place.
        GameObject& model = scene.CreateGameObject("Model", &o.transform());
        model.transform().SetLocalPosition({0, 1.0f, 0});
        c.breakableObstacleModel = model.transform();
        TemplateParts::Add(model, "Case", P::RoundedBox, Vec3(0.0f), {1.6f, 2.0f, 1.4f},
                           Palette::Current().skinCase);
        TemplateParts::Add(model, "Band", P::Box, {0, -0.1f, -0.71f}, {1.62f, 0.25f, 0.04f},
                           Palette::Current().gold);
        GameObject& hinge = scene.CreateGameObject("Lid", &model.transform());
        hinge.transform().SetLocalPosition({0, 1.0f, 0.7f}); // the lid's back edge
        // Shifted forward by the 0.7 the hinge is set back, so the closed lid is centred over the
        // case and turning the hinge opens it from the back.
        TemplateParts::Add(hinge, "Lid Plate", P::RoundedBox, {0, 0.07f, -0.7f}, {1.7f, 0.16f, 1.5f},
                           Palette::Current().gold);
        c.caseCap = hinge.transform();
        // The skin waits inside the case until it flies to the runner.
        GameObject& skin = scene.CreateGameObject("Skin", &o.transform());
        // Child of the case object, not of its model, so moving the model or the lid does not
        // carry the skin along.
        skin.transform().SetLocalPosition({0, 1.0f, 0});
        TemplateParts::Add(skin, "Body", P::RoundedBox, Vec3(0.0f), {0.5f, 0.35f, 0.9f},
                           Palette::Current().skin);
        TemplateParts::Add(skin, "Barrel", P::Cylinder, {0, 0.05f, 0.55f}, {0.16f, 0.3f, 0.16f},
                           Palette::Current().gold, {90, 0, 0});
        c.skinMisille = skin.transform();
        c.healthText = TemplateParts::AddLabel(o, "Health", "0", {0, 0.8f, -0.76f}, 0.9f, false);
        // Matches the case: 2 high and centred at 1, it reaches from the ground to the top,
        // without the lid.
        Trigger(o, {1.6f, 2.0f, 1.4f}, {0, 1.0f, 0});
    });
}

} // namespace sf::game
