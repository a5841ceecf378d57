#pragma once
// One side of a gate pair: a tall panel with its signed number. Passing it adds stickmen to
// the current gun (new ones, made from the road's stickman template) or takes them off, closes
// the pair and greys the panel. A big gate hands its stickmen over a few per frame, so that no
// frame makes more than kStickmenPerFrame of them.

#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/Interractable.h"

#include <memory>
#include <string>

namespace sf {
class MeshRenderer;
class TextLabel3D;
} // namespace sf

namespace sf::game {

class MathGates;

class MathGate : public Interractable {
public:
    static constexpr Color kPassedColor{0.4f, 0.4f, 0.4f, 0.5f};
    static constexpr int kStickmenPerFrame = 8;

    Ref<TextLabel3D> gateText;
    int gateValue = 0;
    Ref<MeshRenderer> gateRenderer; // the panel
    Ref<MathGates> parent;
    Template collectableSticmanObject; // what a positive gate makes its stickmen from

    // The label reads the signed value ("+3", "-2", "+0") and the panel takes `mat`.
    void Init(int value, std::shared_ptr<Material> mat, MathGates& gatesParent);
    // Once per pair: a second contact in the same physics step finds the pair closed.
    void Interract(Transform& interractor) override;
    void Update() override;

    // How many stickmen a gate of `value` adds or takes: its size, the most negative int included.
    [[nodiscard]] static int Count(int value) noexcept;
    // Stickmen still to come from a gate passed in an earlier frame.
    [[nodiscard]] int pendingStickmen() const noexcept { return pending; }

    // "+" for 0 and up, a value below 0 carries its own minus.
    [[nodiscard]] static std::string SignedText(int value);

private:
    void AddStickmen(int count);

    int pending = 0;
};

} // namespace sf::game
