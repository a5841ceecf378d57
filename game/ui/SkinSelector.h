#pragma once
// One row of the shop: a weapon's plain version (the up button, index 0) and its skinned
// version (the down button, index 1). A row not yet reached on the weapon unlock bar is locked;
// a skin is unlocked by a rewarded video, which equips it and grants two levels of the upgrade
// the skin's label promises.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string_view>
#include <vector>

namespace sf::ui {
class Button;
class Text;
} // namespace sf::ui

namespace sf::game {

enum class SkinSelectorState { Active, Locked };

class SkinSelector : public Component {
public:
    static constexpr float kSelectedSize = 280.0f; // canvas units, square
    static constexpr float kUnselectedSize = 270.0f;
    static constexpr float kResizeTime = 0.2f; // seconds

    // [Scene references]
    Ref<ui::Button> upButton, downButton;
    Ref<GameObject> upButtonLockedImage, downButtonLockedImage;
    std::vector<Ref<GameObject>> upButtoncontent, downButtoncontent; // picture variants; the first shows when locked
    Ref<GameObject> rewardedVideoVisualContent; // the video badge of a skin still to unlock
    Ref<GameObject> upButtonEquippedObject, downButtonEquippedObject;
    Ref<ui::Text> gunTypeText;
    int vcamIndex = 0; // the shop camera that frames this weapon

    // [State]
    int gunIndex = 0; // the plain version's place in the weapon display; the skin is gunIndex + 1
    SkinSelectorState skinSelectorState = SkinSelectorState::Active;
    int selectedSkinIndex = 0; // 0 plain equipped, 1 skin equipped
    bool isSkinUnlocked = false;

    void Init(SkinSelectorState state);
    // Grows the button of `index` and shrinks the other; shows the equipped marker of `index`.
    void MarkSelected(int index);
    void MarkAsLocked();
    // Either button: inspect that version, show it on the display and film it.
    void SelectSkin(int buttonIndex);
    void EquipSkin(int index);
    void ToggleEquippedObject(int index);
    void OpenRewardedVideoSkin();
    void HandleOnRewardedVideoFinishedWatching();
    void DisplayErrorMessage();
    // Two levels of the upgrade this skin promises.
    void HandleOnSkinUnlocked();

    // The stored upgrade a skin grants, the one GunSelector::BuffText names for its display
    // (gunIndex + 1): income, damage, range in turn along the rows.
    [[nodiscard]] static std::string_view SkinBonusKey(int gunIndex);

private:
    void Resize(int index);
    void Notice();
};

} // namespace sf::game
