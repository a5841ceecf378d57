#pragma once
// One offer on screen, a fresh copy of its template under the pop-up layer: the picture of what
// is offered, the decline and the video button, and the headline shown when the reward lands.
// A closed pop-up is hidden (scale 0), never reused.

#include "engine/core/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/PopUpType.h"

namespace sf::ui {
class Button;
class Text;
} // namespace sf::ui

namespace sf::game {

class PopUp : public Component {
public:
    Ref<Transform> weaponImage;
    Ref<ui::Button> loseItButton;
    Ref<ui::Button> rewardedButton;
    PopUpType popUpType = PopUpType::WeaponSkin; // informative
    int popUpRewardIndex = 0; // skin index, bonus-level index or gun index, by kind
    Ref<ui::Text> unlockedText; // hidden until the reward is granted
    Image picture;              // the rendered weapon the picture shows, when it shows one
    bool rewarded = false;      // its reward was granted
};

} // namespace sf::game
