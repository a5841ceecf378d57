#pragma once
// One segment of the breakable level-end course: its money multiplier printed on the road, its
// blocks with the money each pays, and the block that flashes when the runner breaks into the
// segment, which then reports itself to the course's best distance and sets the level's money
// factor.

#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/objects/ILevelEndRoad.h"

namespace sf {
class MeshRenderer;
class TextLabel3D;
class Transform;
} // namespace sf

namespace sf::game {

class Breakable;

class EndRoad : public Component, public ILevelEndRoad {
public:
    static constexpr float kFlashTime = 1.8f; // seconds from white back to the resting colour
    static constexpr float kSoundVolume = 0.33f;

    int secondBreakableHealth = 0;                 // hit points of every second-row block
    std::vector<Ref<Breakable>> secondRowObstacles; // the second-row blocks
    std::vector<Ref<MeshRenderer>> blocks;          // the first one's colour is the resting colour
    Ref<MeshRenderer> block;                        // flashes when the multiplier registers
    int multiplier = 1;              // the money factor is the remote level multiplier times this
    Ref<TextLabel3D> multiplierText; // "x" + multiplier
    Ref<Transform> breakableObstaclesTransform; // one child per block
    Ref<Transform> moneyTransform;              // child i holds the rewards of block i
    Color _current = Colors::white;             // the block's resting colour, read at start

    // Every second-row block gets the segment's second-row health and shows it.
    void InitBreakables();
    // The label shows the multiplier.
    void InitBlock();
    // The block on child i of the blocks' parent pays the children of money group i, in order.
    void InitializeMoneyObjectsForObstacles();
    void Start() override;
    void RegisterMultiplier() override;
};

} // namespace sf::game
