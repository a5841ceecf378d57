#pragma once
// The multiplier row of the cross level end: raises its blocks when the throw run starts and
// turns the block the last thrown stickman lands on into the level's money factor.

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/tween/AnimationCurve.h"

#include <vector>

namespace sf::game {

class Muliplier;

class MultiplierManager : public MonoSingleton<MultiplierManager> {
public:
    // What the money-bonus offer promises ("x3 Money This Level!"), applied on top of the block.
    static constexpr float kMoneyBonusFactor = 3.0f;
    static constexpr float kRiseTime = 0.65f;    // seconds from below ground to the road
    static constexpr float kGrowTime = 0.4f;     // seconds from zero to full scale
    static constexpr float kRiseStagger = 0.03f; // seconds between one block and the next
    static constexpr float kFlashTime = 1.0f;    // seconds of the landing flash
    static constexpr float kLabelFadeTime = 0.3f; // with the success panel's reveal

    std::vector<Ref<Muliplier>> mulipliers; // in the order of the course, nearest first
    AnimationCurve animationCurve;          // the rise's ease; empty: the default ease

    // The row's labels fade out when the success panel opens.
    void Start() override;
    // Raises the first `count` blocks (clamped to the row), each 0.03 s after the one before.
    void ActivateMultipliers(int count);
    // The block at `index` flashes and sets the money factor; an index off the row takes the
    // nearest end, so a gun that held more stickmen than the row has blocks lands on the last.
    void RegisterMultiplier(int index);

    // The money factor a block of `blockFactor` gives with the income upgrade and the bonus.
    [[nodiscard]] static float MoneyFactor(float blockFactor, int incomeLevel, bool bonusTaken);

private:
    // The panel's dim darkens the world, but bright outlined labels would still read through it.
    void FadeLabels();
};

} // namespace sf::game
