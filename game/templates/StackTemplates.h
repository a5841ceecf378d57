#pragma once
// The stacking objects a scene may place: a crate that piles up on the character, a part that
// joins the line pushed ahead of it, and the two stacks themselves.

#include "engine/core/Math.h"
#include "engine/scene/Template.h"

namespace sf {
class GameObject;
class Scene;
} // namespace sf

namespace sf::game {

class ForwardStack;
class VerticalStack;

class StackTemplates {
public:
    static constexpr float kCrateHeight = 0.45f;           // also the vertical stack's height per object
    static constexpr Vec3 kStackOffset{0.0f, 1.95f, 0.0f}; // the pile's base above the character's feet

    // A crate with a Stackable and a trigger; its centre is its origin, so place it at y = kCrateHeight / 2.
    [[nodiscard]] static Template StackableCrate();
    // A "Collectable Part" with a trigger and a kinematic body (for its own obstacle contacts);
    // its centre is its origin, so place it at y = 1, the height of the line.
    [[nodiscard]] static Template StackPart();
    // A vertical stack on top of `carrier` (usually the character) holding `maxStackCount` crates.
    static VerticalStack& AddVerticalStack(GameObject& carrier, int maxStackCount);
    // The scene's forward stack, on an object of its own.
    static ForwardStack& AddForwardStack(Scene& scene);
};

} // namespace sf::game
