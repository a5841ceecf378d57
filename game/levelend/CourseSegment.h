#pragma once
// One segment of the breakable level-end course: its money multiplier printed on the road and
// the block that flashes when the runner breaks into the segment, which then reports itself to
// the course's best distance and sets the level's money factor.

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/objects/ILevelEndRoad.h"

namespace sf {
class MeshRenderer;
class TextLabel3D;
} // namespace sf

namespace sf::game {

class CourseSegment : public Component, public ILevelEndRoad {
public:
    static constexpr float kFlashTime = 1.8f; // seconds from white back to the resting colour
    static constexpr float kSoundVolume = 0.33f;

    int multiplier = 1;             // the money factor is the remote level multiplier times this
    Ref<TextLabel3D> multiplierText; // "x" + multiplier
    Ref<MeshRenderer> block;        // flashes when the multiplier registers
    Color _current = Colors::white; // the block's resting colour, read at start

    // The label shows the multiplier.
    void InitBlock();
    void Start() override;
    void RegisterMultiplier() override;
};

} // namespace sf::game
