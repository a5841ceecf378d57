#pragma once
// The shop scene's controller: one SkinSelector row per weapon, locked beyond the weapon being
// filled on the unlock bar, and two action buttons for the version being inspected (unlock the
// skin with a video, or equip it). Every choice is stored at once in "WeaponSelectionData", the
// record the level's weapon ladder reads.

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/weapons/WeaponSelectionData.h"

#include <vector>

namespace sf::ui {
class Button;
} // namespace sf::ui

namespace sf::game {

class SkinSelector;

class ShopManager : public MonoSingleton<ShopManager> {
public:
    enum class ButtonType { Unlock = 0, Equip = 1, None = 2 };

    std::vector<Ref<SkinSelector>> skinSelectors; // row i is weapon i
    WeaponSelectionData selectionData;
    Ref<ui::Button> claimRVButton; // unlocks the inspected skin with a video
    Ref<ui::Button> equipButton;
    Ref<SkinSelector> currentSkinSelector;
    int currentButtonIndex = 0;

    // The shop start: load the stored choice, show row 0's equipped version, lock the rows.
    void Start() override;
    void OnDestroy() override;
    void LoadSelectedGunObjects();
    void Init();
    void InspectSelectedGun(SkinSelector& skinSelector, int buttonIndex);
    void HandleButtons(ButtonType buttonType);
    void EquipSelectedGun();
    void UnlockLockedGun();
    void SaveSelectedGuns();

    // Which action the inspected version offers.
    [[nodiscard]] static ButtonType ActionFor(int buttonIndex, bool skinUnlocked, int selectedSkinIndex);

private:
    EventToken selection;
};

} // namespace sf::game
