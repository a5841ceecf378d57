#pragma once
// The damage and range bundle offer on the success panel, in two stages on one pop-up: a video
// for three levels each of level-end damage and range, then a second video that doubles it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf::ui {
class Button;
class CanvasGroup;
} // namespace sf::ui

namespace sf::game {

class DamageDangeBundlePopUp : public Component {
public:
    static constexpr int kLevelsEach = 3; // of damage and of range, per watched video

    Ref<ui::CanvasGroup> section1, section2;
    Ref<ui::Button> rewardedButton, rewardedButton2;

    void OpenRewardedVideoBundle();
    void OpenRewardedVideoBundleDoubleRewards();
    void GetDamageRangeRewardsBundle();
    void GetDamageRangeRewardsBundleDoubleRewards();
    void ClosePopUp();

    [[nodiscard]] bool isOnSecondStage() const noexcept { return secondStage; }

private:
    static void GrantBundle();

    bool secondStage = false;
};

} // namespace sf::game
