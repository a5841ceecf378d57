/*
 * Turns taps on the shop's rows into saved weapon choices. A row reports the inspected version
 * through InspectSelectedGun, which picks the button to show and remembers the row and version;
 * EquipSelectedGun and UnlockLockedGun then act on that memory. The rows hold the live state, and
 * SaveSelectedGuns copies it into selectionData and Prefs. Start loads the stored flags into the
 * rows before Init draws them.
 */
#include "game/ui/ShopManager.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/ui/SkinSelector.h"
#include "game/weapons/GunSelector.h"

#include <algorithm>

namespace sf::game {
namespace {

constexpr const char* kSelectionKey = "WeaponSelectionData";
constexpr const char* kNeverWritten = "null";
constexpr int kMostRows = 64; // as many as the weapon table may hold

void Show(const Ref<ui::Button>& ref, bool shown) {
    if (ui::Button* button = ref.Get()) {
        button->gameObject().SetActive(shown);
        button->interactable = shown;
    }
}

} // namespace

// The plain version needs no unlocking, so Unlock comes up for index 1 alone. With the skin
// unlocked and selectedSkinIndex 0, button 1 gives Equip and button 0 gives None, as it is already
// equipped.
ShopManager::ButtonType ShopManager::ActionFor(int buttonIndex, bool skinUnlocked, int selectedSkinIndex) {
    if (buttonIndex == 1 && !skinUnlocked) return ButtonType::Unlock;
    return selectedSkinIndex == buttonIndex ? ButtonType::None : ButtonType::Equip;
}

void ShopManager::Start() {
    selectionData = {};
    // Loading comes before the subscription: the handler saves the rows as they stand, so an early
    // selection would overwrite the record with their defaults.
    LoadSelectedGunObjects();
    if (GunSelector* display = GunSelector::Instance()) {
        const Ref<ShopManager> self(*this);
        selection = display->OnGunSelected.Subscribe([self](int) {
            if (ShopManager* shop = self.Get()) shop->SaveSelectedGuns();
        });
        if (!skinSelectors.empty())
            if (const SkinSelector* first = skinSelectors.front().Get()) display->SelectGun(first->selectedSkinIndex);
    }
    Init();
    HandleButtons(ButtonType::None);
}

void ShopManager::OnDestroy() {
    if (GunSelector* display = GunSelector::Instance()) display->OnGunSelected.Unsubscribe(selection);
}

void ShopManager::LoadSelectedGunObjects() {
    const std::string text = Prefs::GetString(kSelectionKey, kNeverWritten);
    if (text == kNeverWritten) return;
    // Parsed into a local, so unreadable text leaves the rows as they were.
    WeaponSelectionData stored;
    if (const JsonResult read = Json::Parse(text, stored, kSelectionKey); !read) {
        Log::Error("weapon selection unreadable, the shop shows plain weapons: " + read.error);
        return;
    }
    for (size_t i = 0; i < skinSelectors.size(); ++i) {
        SkinSelector* row = skinSelectors[i].Get();
        if (!row) continue;
        // A record shorter than the row list leaves the later rows at their present values.
        if (i < stored.weaponFlags.size()) row->selectedSkinIndex = stored.weaponFlags[i] != 0 ? 1 : 0;
        if (i < stored.isSkinUnlockedFlags.size()) row->isSkinUnlocked = stored.isSkinUnlockedFlags[i] != 0;
    }
}

void ShopManager::Init() {
    // With reached at 2, rows 0 to 2 are active and rows from 3 on are locked.
    const int reached = Prefs::GetIntInRange("FillableCurrentWeaponIndex", 0, 0, kMostRows);
    for (size_t i = 0; i < skinSelectors.size(); ++i)
        if (SkinSelector* row = skinSelectors[i].Get())
            row->Init(static_cast<int>(i) >= reached + 1 ? SkinSelectorState::Locked : SkinSelectorState::Active);
}

void ShopManager::InspectSelectedGun(SkinSelector& skinSelector, int buttonIndex) {
    HandleButtons(ActionFor(buttonIndex, skinSelector.isSkinUnlocked, skinSelector.selectedSkinIndex));
    currentSkinSelector = skinSelector;
    currentButtonIndex = buttonIndex;
}

void ShopManager::HandleButtons(ButtonType buttonType) {
    Show(equipButton, buttonType == ButtonType::Equip);
    Show(claimRVButton, buttonType == ButtonType::Unlock);
}

void ShopManager::EquipSelectedGun() {
    SkinSelector* row = currentSkinSelector.Get();
    if (!row) return;
    row->EquipSkin(currentButtonIndex);
    HandleButtons(ButtonType::None);
    SaveSelectedGuns();
}

void ShopManager::UnlockLockedGun() {
    if (SkinSelector* row = currentSkinSelector.Get()) row->OpenRewardedVideoSkin();
}

void ShopManager::SaveSelectedGuns() {
    // Cleared first because the flags are appended. A missing row still stores zeros, so position
    // i stays weapon i.
    selectionData = {};
    for (const Ref<SkinSelector>& ref : skinSelectors) {
        const SkinSelector* row = ref.Get();
        selectionData.weaponFlags.push_back(row ? row->selectedSkinIndex : 0);
        selectionData.isSkinUnlockedFlags.push_back(row && row->isSkinUnlocked ? 1 : 0);
    }
    Prefs::SetString(kSelectionKey, Json::Serialise(selectionData));
}

} // namespace sf::game
