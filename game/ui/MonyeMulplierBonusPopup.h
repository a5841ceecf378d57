#pragma once
// The money-bonus offer at level start: a rewarded video multiplies the money of this level's
// multiplier course.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::ui {
class Button;
} // namespace sf::ui

namespace sf::game {

class MonyeMulplierBonusPopup : public Component {
public:
    Ref<ui::Button> rewardedButton;

    void OpenRewardedVideoMoneyBonus();
    void GetMoneyBonus();
};

} // namespace sf::game
