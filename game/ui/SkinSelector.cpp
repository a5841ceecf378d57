/*
 * Carries one shop row between its locked, equipped and unlocked looks and passes taps on.
 * SelectSkin sends the tapped version to ShopManager, the weapon display and the camera without
 * equipping it; EquipSkin changes selectedSkinIndex, which ShopManager saves.
 * OpenRewardedVideoSkin starts the video and leaves the outcome to two callbacks: success unlocks,
 * equips and grants the upgrade levels, failure shows a notice. Init needs selectedSkinIndex and
 * isSkinUnlocked to be loaded beforehand.
 */
#include "game/ui/SkinSelector.h"

#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/feedback/FloatingText.h"
#include "game/services/AdManager.h"
#include "game/services/Pelmora.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/ui/ShopManager.h"
#include "game/weapons/GunSelector.h"

#include <array>

namespace sf::game {
namespace {

constexpr Color kLockedTint{0.15f, 0.15f, 0.15f, 0.4f};
constexpr int kSkinBonusLevels = 2;
constexpr std::array<std::string_view, 3> kSkinBonusKeys{"IncomeIncrementalLevel", "EndDamageIncrementalLevel",
                                                         "EndRangeIncrementalLevel"};

void SetActive(const Ref<GameObject>& ref, bool active) {
    if (GameObject* o = ref.Get()) o->SetActive(active);
}

void ResizeTo(ui::Button* button, float side) {
    if (!button) return;
    ui::RectTransform& rect = ui::RectTransform::Of(button->gameObject());
    // Ends a resize still running, so two tweens do not pull the same button towards different
    // sizes.
    Tweens::Kill(rect);
    Tweens::To(
        rect, [&rect] { return rect.sizeDelta(); }, [&rect](Vec2 s) { rect.SetSizeDelta(s); }, Vec2(side, side),
        SkinSelector::kResizeTime);
}

void ShowLockedVariant(const std::vector<Ref<GameObject>>& content) {
    // The variants are switched off first, so whichever was showing gives way to the darkened
    // first one.
    for (const Ref<GameObject>& variant : content) SetActive(variant, false);
    if (content.empty()) return;
    SetActive(content.front(), true);
    if (GameObject* first = content.front().Get())
        if (ui::Image* image = first->GetComponent<ui::Image>()) image->color = kLockedTint;
}

bool VideoAvailable() {
    return AdManager::Instance() && QMAdvertisementManager::Instance().isRewardedVideoAvailable();
}

} // namespace

std::string_view SkinSelector::SkinBonusKey(int gunIndex) {
    // A weapon takes two display entries, hence the halving: gunIndex 0 gives income, 2 damage, 4
    // range and 6 income again. gunIndex must not be negative, or the array index would be out of
    // range.
    return kSkinBonusKeys[static_cast<size_t>((gunIndex / 2) % 3)];
}

void SkinSelector::Init(SkinSelectorState state) {
    skinSelectorState = state;
    if (state == SkinSelectorState::Locked)
        MarkAsLocked();
    else
        MarkSelected(selectedSkinIndex);
    // Runs after either look, so the badge is hidden on an unlocked skin even in a locked row.
    if (isSkinUnlocked) SetActive(rewardedVideoVisualContent, false);
}

void SkinSelector::MarkAsLocked() {
    ShowLockedVariant(upButtoncontent);
    ShowLockedVariant(downButtoncontent);
    SetActive(upButtonLockedImage, true);
    SetActive(downButtonLockedImage, true);
    if (ui::Button* up = upButton.Get()) up->interactable = false;
    if (ui::Button* down = downButton.Get()) down->interactable = false;
    SetActive(upButtonEquippedObject, false);
    SetActive(downButtonEquippedObject, false);
    if (ui::Text* text = gunTypeText.Get()) text->SetText("Unknown");
}

void SkinSelector::Resize(int index) {
    ResizeTo(upButton.Get(), index == 0 ? kSelectedSize : kUnselectedSize);
    ResizeTo(downButton.Get(), index == 1 ? kSelectedSize : kUnselectedSize);
}

void SkinSelector::MarkSelected(int index) {
    Resize(index);
    ToggleEquippedObject(index);
}

void SkinSelector::ToggleEquippedObject(int index) {
    SetActive(upButtonEquippedObject, index == 0);
    SetActive(downButtonEquippedObject, index == 1);
}

void SkinSelector::EquipSkin(int index) {
    // Does not store the choice; the callers follow with SaveSelectedGuns.
    selectedSkinIndex = index;
    ToggleEquippedObject(index);
}

void SkinSelector::SelectSkin(int buttonIndex) {
    // An index other than 1 counts as the plain version, so gunIndex + b stays within the row's
    // two display entries.
    const int b = buttonIndex == 1 ? 1 : 0;
    Resize(b);
    if (ShopManager* shop = ShopManager::Instance()) shop->InspectSelectedGun(*this, b);
    if (GunSelector* display = GunSelector::Instance()) display->SelectGun(gunIndex + b);
    if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateVirtualCamera(vcamIndex, 0.0f);
}

void SkinSelector::OpenRewardedVideoSkin() {
    if (VideoAvailable()) {
        // The video can outlast this row, so the callbacks look it up again and do nothing if it
        // is gone.
        const Ref<SkinSelector> self(*this);
        AdManager::Instance()->ShowRewarded(
            [self] {
                if (SkinSelector* s = self.Get()) s->HandleOnRewardedVideoFinishedWatching();
            },
            [self] {
                if (SkinSelector* s = self.Get()) s->DisplayErrorMessage();
            });
        // Takes both action buttons away so a repeated tap does not ask for a second video.
        if (ShopManager* shop = ShopManager::Instance()) shop->HandleButtons(ShopManager::ButtonType::None);
    } else {
        Notice();
    }
    Pelmora::Event("rewarded_video_button_weapon_skin_tapped", GameManager::AnalyticsLevel(),
                   Params::New().Set("skin_index", gunIndex));
}

void SkinSelector::HandleOnRewardedVideoFinishedWatching() {
    ShopManager* shop = ShopManager::Instance();
    isSkinUnlocked = true;
    // The unlock is saved before the rest is done; the second save below adds the equipped skin.
    if (shop) shop->SaveSelectedGuns();
    SetActive(rewardedVideoVisualContent, false);
    EquipSkin(1);
    HandleOnSkinUnlocked();
    if (shop) shop->SaveSelectedGuns();
    Pelmora::Event("rewarded_video_button_skin_finished_watching", GameManager::AnalyticsLevel());
}

void SkinSelector::DisplayErrorMessage() {
    Notice();
    Pelmora::Event("rewarded_video_button_skin_failed_watching", GameManager::AnalyticsLevel());
}

void SkinSelector::HandleOnSkinUnlocked() {
    const std::string_view key = SkinBonusKey(gunIndex);
    // Adds to the stored level, so 3 becomes 5. A further call would add two more, so it must run
    // once per unlock.
    Prefs::SetInt(key, IncrementalManager::StoredLevel(key) + kSkinBonusLevels);
}

void SkinSelector::Notice() {
    if (FloatingText* notices = FloatingText::Instance())
        notices->LaunchScreenPos("Ad Not Loaded.", FloatingText::kRefusal, {0.0f, 0.0f});
}

} // namespace sf::game
