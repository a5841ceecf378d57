/*
 * Picks the offer for a level or a skin question, puts a copy of its template on screen, and pays
 * its reward after a rewarded video. HandleLevelPopUpOffer and HandleSkinPopUps choose a type and
 * index; OpenPopUp gates them, reports the event and calls Show, which makes the copy
 * currentPopUp. A watched video runs through Reward into GrantAndClose, while a decline ends in
 * FadeLayerOut. The two paths share currentPopUp and one canvas group for the whole layer. Init
 * has to run first, since it finds that group and empties the list of shown offers.
 */
#include "game/ui/PopUpManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPunch.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/UIFillable.h"
#include "game/feedback/FloatingText.h"
#include "game/services/AdManager.h"
#include "game/services/Pelmora.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/BonusLevelManager.h"
#include "game/ui/BonusLevelSelector.h"
#include "game/ui/PopUp.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/Laser.h"
#include "game/weapons/WeaponSelectionData.h"

namespace sf::game {

namespace {

// How a kind shows and what it sends; names the tapped, finished and failed events of the kinds
// whose video button the manager handles (empty for those whose template handles its own).
struct Row {
    const char* shownEvent;
    const char* shownParameter; // null: the shown event has none
    const char* tappedEvent;
    const char* finishedEvent;
    const char* failedEvent;
    bool tappedNamesSkin; // the tapped event carries "skin_index"
};

constexpr const char* kSelectionKey = "WeaponSelectionData";
// Upper limits for the counters and indices read back from Prefs; kMostSkinIndex also clamps skin
// candidates, so a stored pick stays inside the range it is later read with.
constexpr int kMostShownLevelPopups = 100000;
constexpr int kMostLevelIndex = 100000;
constexpr int kMostSkinIndex = 1000;
constexpr float kLayerFade = 0.3f;
constexpr float kGrantedHold = 1.7f; // seconds the granted reward stays on screen

// Tweens already on the group are killed first, so an older fade cannot pull alpha the other way.
// The delayed call in FadeLayerOut targets the same group and goes with them. The lambdas hold the
// group by reference.
void FadeTo(ui::CanvasGroup& group, float alpha, float duration, float delay = 0.0f) {
    Tweens::Kill(group);
    Tweens::To(group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, duration)
        .SetDelay(delay);
}

// blocksRaycasts is also what isOpen reports, so switching touches here opens or closes the layer
// for callers of isOpen.
void SetTouches(ui::CanvasGroup& group, bool on) {
    group.interactable = on;
    group.blocksRaycasts = on;
}

void SetInteractable(const Ref<ui::Button>& button, bool on) {
    if (ui::Button* b = button.Get()) b->interactable = on;
}

// Callers dereference AdManager::Instance() right after a true answer with no test of their own,
// so the instance check has to stay part of this condition.
bool VideoAvailable() {
    return AdManager::Instance() && QMAdvertisementManager::Instance().isRewardedVideoAvailable();
}

void Notice(const char* text, const Color& color) {
    if (FloatingText* notices = FloatingText::Instance()) notices->LaunchScreenPos(text, color, {0.0f, 0.0f});
}

// Calls the given upgrade method with true, once per level wanted; without an IncrementalManager
// nothing is granted.
void UpgradeFree(void (IncrementalManager::*upgrade)(bool), int times) {
    IncrementalManager* upgrades = IncrementalManager::Instance();
    if (!upgrades) return;
    for (int i = 0; i < times; ++i) (upgrades->*upgrade)(true);
}

// The stickman and income levels the x2 and x4 offers grant, two of each.
void GrantStickmanAndIncome() {
    UpgradeFree(&IncrementalManager::UpgradeFirstIncremental, 2);
    UpgradeFree(&IncrementalManager::UpgradeSecondIncremental, 2);
}

// An absent record gives default flags without an error. Both flag lists are then grown with zeros
// to at least kAllWeaponsCount entries, and longer lists keep their extra entries, so a short
// stored record still has a slot for each weapon.
WeaponSelectionData ReadSelection() {
    WeaponSelectionData record;
    const std::string text = Prefs::GetString(kSelectionKey);
    if (!text.empty())
        if (const JsonResult read = Json::Parse(text, record, kSelectionKey); !read)
            Log::Error("weapon selection unreadable, read as no skin unlocked: " + read.error);
    const size_t count = static_cast<size_t>(GunManager::kAllWeaponsCount);
    if (record.weaponFlags.size() < count) record.weaponFlags.resize(count, 0);
    if (record.isSkinUnlockedFlags.size() < count) record.isSkinUnlockedFlags.resize(count, 0);
    return record;
}

// RowOf uses the numeric value of PopUpType as the index, so rows must stay in enum order and a
// new kind needs its row at the matching place.
const std::array<Row, 9>& Rows() {
    static const std::array<Row, 9> rows{{
        {"skin_offer_popup_shown", "skin_index", "rewarded_video_button_skin_popup_tapped",
         "rewarded_video_button_skin_popup_finished_watching", "rewarded_video_button_skin_popup_failed_watching", true},
        {"bonus_level_offer_popup_shown", "bonus_level_index", "rewarded_video_button_bonus_level_popup_tapped",
         "rewarded_video_button_bonus_level_popup_finished_watching",
         "rewarded_video_button_bonus_level_popup_failed_watching", false},
        {"lucky_spin_popup_shown", nullptr, "", "", "", false},
        {"laser_offer_popup_shown", nullptr, "rewarded_video_button_laser_popup_tapped",
         "rewarded_video_button_laser_popup_finished_watching", "rewarded_video_button_laser_popup_failed_watching",
         false},
        // The start gun's tapped event keeps the skin offer's name.
        {"startgun_offer_popup_shown", nullptr, "rewarded_video_button_skin_popup_tapped",
         "rewarded_video_button_startgun_popup_finished_watching",
         "rewarded_video_button_startgun_popup_failed_watching", true},
        {"multiplyby2_offer_popup_shown", nullptr, "rewarded_video_button_multiplyby2_popup_tapped",
         "rewarded_video_button_multiplyby2_popup_finished_watching",
         "rewarded_video_button_multiplyby2_popup_failed_watching", false},
        // The x4 offer's tapped event keeps the x2 name.
        {"multiplyby4_offer_popup_shown", nullptr, "rewarded_video_button_multiplyby2_popup_tapped",
         "rewarded_video_button_multiplyby4_popup_finished_watching",
         "rewarded_video_button_multiplyby4_popup_failed_watching", false},
        {"range_damage_bundle_offer_popup_shown", nullptr, "", "", "", false},
        {"start_money_multiplier_offer_popup_shown", nullptr, "", "", "", false},
    }};
    return rows;
}

// There is no bounds check here; OpenPopUp turns away values outside the table before it asks for
// a row.
const Row& RowOf(PopUpType type) { return Rows()[static_cast<size_t>(type)]; }

} // namespace

// [Decisions]

LevelOffer PopUpManager::ChooseLevelOffer(int levelIndex, int analyticsLevel, bool skipToShotgun,
                                          int shownLevelPopups, bool isBonusLevel) {
    // The choice depends on the arguments alone and stores nothing; the caller writes any change
    // to the count of shown bonus offers.
    const int L = levelIndex;
    if (analyticsLevel <= 1 || (skipToShotgun && L <= 4)) return {};
    if (skipToShotgun && L == 5) return {PopUpType::MoneyStart};
    // Odd levels offer bonus level s once L reaches 2 * s + 2, otherwise the lucky spin. With s =
    // 1 the limit is 4: level 3 gets the spin, level 5 gets bonus level 1. A bonus level being
    // played also gets the spin.
    if (L % 2 == 1) {
        const int s = shownLevelPopups;
        // With skipToShotgun, levels up to 4 and level 5 have returned already, so level 7 can be
        // the first to get here. It shows nothing and asks the caller to raise the count to 1;
        // level 9 then passes the limit of 4 and offers bonus level 1.
        if (skipToShotgun && s == 0) return {std::nullopt, 0, true};
        if (L < 2 * s + 2 || isBonusLevel) return {PopUpType::LuckySpin};
        return {PopUpType::BonusLevel, s};
    }
    // Even levels walk this table and repeat every 12 levels: level 2 gives entry 1 (MultiplyBy2),
    // level 4 entry 2 (Laser), level 12 wraps to entry 0 (StartGun).
    static constexpr std::array<PopUpType, 6> kEven{PopUpType::StartGun, PopUpType::MultiplyBy2, PopUpType::Laser,
                                                    PopUpType::LuckySpin, PopUpType::MultiplyBy2,
                                                    PopUpType::MoneyStart};
    return {kEven[static_cast<size_t>((L / 2) % 6)]};
}

// Lists offer indices, which are one less than the gun index, from the highest gun down; gun 0 has
// no offer. A gun beyond the end of the flags counts as locked. With maxGunIndex 3 and flags {0,
// 0, 1, 0} the result is {2, 0}.
std::vector<int> PopUpManager::SkinCandidates(int maxGunIndex, const std::vector<int>& isSkinUnlockedFlags) {
    std::vector<int> candidates;
    for (int i = maxGunIndex; i >= 1; --i) {
        const bool unlocked = static_cast<size_t>(i) < isSkinUnlockedFlags.size() &&
                              isSkinUnlockedFlags[static_cast<size_t>(i)] != 0;
        if (!unlocked) candidates.push_back(std::clamp(i - 1, 0, kMostSkinIndex));
    }
    return candidates;
}

// The draw is reduced modulo the list size, so any value is acceptable. A repeat of the last offer
// moves on to the next candidate: for {2, 0}, draw 0 and last 2, the pick is 0. A lone candidate
// may repeat, and an empty list gives -1.
int PopUpManager::PickSkinOffer(const std::vector<int>& candidates, size_t draw, int lastOffered) {
    if (candidates.empty()) return -1;
    const size_t n = candidates.size();
    draw %= n;
    if (n > 1 && candidates[draw] == lastOffered) draw = (draw + 1) % n;
    return candidates[draw];
}

// [Lifecycle]

void PopUpManager::Init() {
    canvasGroup = gameObject().GetComponent<ui::CanvasGroup>();
    if (ui::CanvasGroup* layer = canvasGroup.Get()) {
        // The layer starts invisible and lets touches through, so nothing beneath it is blocked
        // until Show turns it on.
        layer->alpha = 0.0f;
        SetTouches(*layer, false);
    }
    popUpNoThanksButtonApperDelay = RemoteConfigManager::PopUpNoThanksButtonAppearDelay();
    // Emptying the list lets each kind be offered again, because ShownThisLevel looks nowhere
    // else.
    shownOffers.clear();
    // The skinQuestion test keeps a second Init from subscribing twice, which would handle each
    // question twice. The bar is remembered so that OnDestroy unsubscribes from the same one.
    if (UIFillable* bar = UIFillable::Instance(); bar && !skinQuestion) {
        unlockBar = *bar;
        skinQuestion = bar->OnSkinOfferAsked.Subscribe([this](bool isNew) { HandleSkinPopUps(isNew); });
    }
}

// Both handlers capture this, so any subscription still held must go before the manager does. The
// stored references are used rather than Instance(), which could by then name another object.
void PopUpManager::OnDestroy() {
    if (UIFillable* bar = unlockBar.Get(); bar && skinQuestion) bar->OnSkinOfferAsked.Unsubscribe(skinQuestion);
    if (GameManager* gm = waitingOn.Get(); gm && initialised) gm->OnIntializationComplete.Unsubscribe(initialised);
}

// A missing LevelManager counts as level 0. The start gun takes its own route because its
// condition reads the gun list and the current gun index.
void PopUpManager::HandleLevelPopUpOffer(bool isBonusLevel) {
    const LevelManager* levels = LevelManager::Instance();
    const int shown = Prefs::GetIntInRange(kShownLevelPopups, 0, 0, kMostShownLevelPopups);
    const LevelOffer offer = ChooseLevelOffer(levels ? levels->GetCurrentLevelIndex() : 0, GameManager::AnalyticsLevel(),
                                              RemoteConfigManager::SkipToShotgun(), shown, isBonusLevel);
    if (offer.skipsFirstBonusOffer) Prefs::SetInt(kShownLevelPopups, 1);
    if (!offer.type) return;
    if (*offer.type == PopUpType::StartGun)
        OpenStartGunWhenReady();
    else
        OpenPopUp(offer.popUpIndex, *offer.type);
}

void PopUpManager::OpenStartGunWhenReady() {
    GameManager* gm = GameManager::Instance();
    // A built ladder means the managers have run their Init.
    if (!gm || GunManager::CurrentGun()) {
        HandleStartGunPopUp();
        return;
    }
    waitingOn = *gm;
    // The handler removes its own subscription on the first call and empties the handle, so the
    // offer opens once and OnDestroy has nothing left to remove.
    initialised = gm->OnIntializationComplete.Subscribe([this] {
        if (GameManager* g = waitingOn.Get()) g->OnIntializationComplete.Unsubscribe(initialised);
        initialised = {};
        HandleStartGunPopUp();
    });
}

// Cases are tried in order: below level index 2 nothing is shown, a bonus level gets the damage
// and range bundle, a newly unlocked skin is offered directly, and otherwise a random locked skin
// up to maxGunIndex is offered.
void PopUpManager::HandleSkinPopUps(bool isNewSkinUnlocked) {
    const LevelManager* levels = LevelManager::Instance();
    if (!levels || levels->GetCurrentLevelIndex() < 2) return;
    if (levels->isBonusLevel) {
        OpenPopUp(0, PopUpType::DamageRangeBundle);
        return;
    }
    if (isNewSkinUnlocked) {
        const UIFillable* bar = UIFillable::Instance();
        // The bar's index is one ahead of the template index. A result of -1 finds no template,
        // and OpenPopUp then logs it and shows nothing.
        if (bar) OpenPopUp(bar->currentFillableDataIndex - 1, PopUpType::WeaponSkin);
        return;
    }
    if (ShownThisLevel(PopUpType::WeaponSkin)) return; // before the draw stores its pick
    const GunManager* guns = GunManager::Instance();
    const std::vector<int> candidates =
        SkinCandidates(guns ? guns->maxGunIndex : 0, ReadSelection().isSkinUnlockedFlags);
    if (candidates.empty()) return;
    const int last = Prefs::GetIntInRange(kLastSkinOfferIndex, 0, 0, kMostSkinIndex);
    const size_t draw = static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())));
    const int offered = PickSkinOffer(candidates, draw, last);
    // The pick is stored before OpenPopUp answers, so it counts as the last offer even when no
    // template turns up for it.
    Prefs::SetInt(kLastSkinOfferIndex, offered);
    OpenPopUp(offered, PopUpType::WeaponSkin);
}

// [Showing]

bool PopUpManager::ShownThisLevel(PopUpType type) const {
    // Compares the kind alone: a second skin offer is refused even for another gun. Show adds the
    // entries and Init clears them.
    return std::any_of(shownOffers.begin(), shownOffers.end(),
                       [type](const ShownOffer& shown) { return shown.type == type; });
}

// More than a test: the lucky spin records its level here and the start gun replaces popUpIndex.
// Call it once per opening, after the cheaper ShownThisLevel check, or a repeated call would find
// the spin already used.
bool PopUpManager::ConditionHolds(PopUpType type, int& popUpIndex) {
    const LevelManager* levels = LevelManager::Instance();
    const int L = levels ? levels->GetCurrentLevelIndex() : 0;
    switch (type) {
    case PopUpType::WeaponSkin:
    case PopUpType::BonusLevel:
    case PopUpType::MultiplyBy4: return true;
    case PopUpType::LuckySpin:
        // The stored level survives a new manager, so replaying the same level does not bring the
        // spin back. With nothing stored the read gives 0, which refuses the spin at level index
        // 0.
        if (!RemoteConfigManager::LuckySpinEnabled() ||
            Prefs::GetIntInRange(kLuckySpinLastShownLevel, 0, 0, kMostLevelIndex) == L)
            return false;
        Prefs::SetInt(kLuckySpinLastShownLevel, L);
        return true;
    case PopUpType::Laser: return RemoteConfigManager::LaserPopupEnabled();
    case PopUpType::StartGun: {
        const GunManager* guns = GunManager::Instance();
        if (!RemoteConfigManager::StartGunUpgradeEnabled() || !guns) return false;
        const int count = static_cast<int>(guns->guns.size());
        // At the last gun there is nothing further to start with. Otherwise the draw begins at the
        // current index and TemplateFor adds one, so with current gun 2 the lowest reward is gun
        // 3.
        if (guns->currentGunIndex >= count - 1) return false;
        popUpIndex = Random::Range(guns->currentGunIndex, count - 1);
        return true;
    }
    case PopUpType::MultiplyBy2: return RemoteConfigManager::IncomeMoneyBundleEnabled();
    case PopUpType::DamageRangeBundle: return L != 0;
    case PopUpType::MoneyStart: return RemoteConfigManager::LevelMoneyMultiplierEnabled();
    }
    return false;
}

// Returns a pointer into the manager's own templates, or null for an index outside the list.
// rewardIndex starts as popUpIndex and changes where the reward counts differently: skin and
// start-gun template 2 rewards gun 3.
const Template* PopUpManager::TemplateFor(PopUpType type, int popUpIndex, int& rewardIndex) {
    auto at = [](const std::vector<Template>& list, int i) -> const Template* {
        return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
    };
    rewardIndex = popUpIndex;
    switch (type) {
    case PopUpType::WeaponSkin: rewardIndex = popUpIndex + 1; return at(popUps, popUpIndex); // the skin of that gun
    case PopUpType::BonusLevel:
        // The empty check also protects the modulo below from a zero divisor. Bonus offers wrap
        // around their templates: offer 7 with 3 templates shows and unlocks number 1.
        if (levelPopUps.empty()) return nullptr;
        rewardIndex = popUpIndex % static_cast<int>(levelPopUps.size());
        return &levelPopUps[static_cast<size_t>(rewardIndex)];
    case PopUpType::LuckySpin: return &luckySpinPopUp;
    case PopUpType::Laser: return &laserPopUp;
    case PopUpType::StartGun: rewardIndex = popUpIndex + 1; return at(startGunPopUps, popUpIndex);
    case PopUpType::MultiplyBy2: return &multiplyBy2PopUp;
    case PopUpType::MultiplyBy4: return &multiplyBy4PopUp;
    case PopUpType::DamageRangeBundle: return &rangeDamageBundle;
    case PopUpType::MoneyStart: return &moneyMultiply;
    }
    return nullptr;
}

// Returns true once the offer is on screen. The range check comes first because the row lookup
// relies on it, and the event goes out after the template is found, so an offer that cannot be
// shown is not reported as shown.
bool PopUpManager::OpenPopUp(int popUpIndex, PopUpType type) {
    if (static_cast<int>(type) < 0 || static_cast<int>(type) >= static_cast<int>(Rows().size())) return false;
    if (ShownThisLevel(type) || !ConditionHolds(type, popUpIndex)) return false;
    int rewardIndex = 0;
    const Template* popUpTemplate = TemplateFor(type, popUpIndex, rewardIndex);
    if (!popUpTemplate || !popUpTemplate->IsValid()) {
        Log::Warning("no pop-up template for offer " + std::string(ToString(type)) + " " + std::to_string(popUpIndex));
        return false;
    }
    // Counting waits until a template is certain. Each bonus offer shown raises the level needed
    // for the next by two, as ChooseLevelOffer compares L with 2 * s + 2.
    if (type == PopUpType::BonusLevel)
        Prefs::SetInt(kShownLevelPopups, Prefs::GetIntInRange(kShownLevelPopups, 0, 0, kMostShownLevelPopups) + 1);
    const Row& row = RowOf(type);
    Params params = Params::New();
    // A bonus level reports its wrapped index, a skin its template index. The tapped event sends
    // rewardIndex instead, so skin template 2 is shown as 2 and tapped as 3.
    if (row.shownParameter) params.Set(row.shownParameter, type == PopUpType::BonusLevel ? rewardIndex : popUpIndex);
    Pelmora::Event(row.shownEvent, GameManager::AnalyticsLevel(), params);
    Show(*popUpTemplate, type, rewardIndex);
    return true;
}

void PopUpManager::Show(const Template& popUpTemplate, PopUpType type, int rewardIndex) {
    // The new offer takes the screen: one closed a moment ago may still be fading.
    if (PopUp* previous = currentPopUp.Get()) previous->transform().SetLocalScale(Vec3(0.0f));
    // The copy hangs under the manager's own transform, so the layer's canvas group fades it and
    // controls its touches.
    GameObject& copy = scene().Instantiate(popUpTemplate, &transform());
    ui::RectTransform::Of(copy).SetAnchoredPosition({0.0f, 0.0f});
    PopUp* popUp = copy.GetComponent<PopUp>();
    // A template without the component still shows, but its button references are empty, so Bind
    // connects nothing.
    if (!popUp) popUp = &copy.AddComponent<PopUp>();
    popUp->popUpType = type;
    popUp->popUpRewardIndex = rewardIndex;
    Bind(*popUp, type);
    if (ui::CanvasGroup* layer = canvasGroup.Get()) {
        // FadeTo also drops the pending fade-out of an earlier offer, whose delayed call would
        // otherwise try to switch touches off under the new one.
        FadeTo(*layer, 1.0f, kLayerFade);
        SetTouches(*layer, true);
    }
    if (ui::Button* decline = popUp->loseItButton.Get()) {
        // The decline button starts at scale 0 and grows in after the remotely configured delay;
        // GrantAndClose has to cancel this tween if the reward arrives sooner.
        decline->transform().SetLocalScale(Vec3(0.0f));
        Tweens::Scale(decline->transform(), 1.0f, 0.6f).SetDelay(popUpNoThanksButtonApperDelay);
    }
    currentPopUp = *popUp;
    copy.transform().SetLocalScale(Vec3(0.9f));
    Tweens::Scale(copy.transform(), 1.0f, 0.3f);
    shownOffers.push_back({type, *popUp});
}

// Wires one fresh copy. Skin and bonus-level declines fly the picture into a menu button; the
// other kinds just close. The handlers capture this, which relies on the manager outliving the
// copies parented beneath it.
void PopUpManager::Bind(PopUp& popUp, PopUpType type) {
    if (ui::Button* decline = popUp.loseItButton.Get()) {
        if (type == PopUpType::WeaponSkin)
            decline->onClick.Subscribe([this] { SkipPopUp(); });
        else if (type == PopUpType::BonusLevel)
            decline->onClick.Subscribe([this] { SkipLevelPopUp(); });
        else
            decline->onClick.Subscribe([this] { CloseLuckyPopUp(); });
    }
    ui::Button* video = popUp.rewardedButton.Get();
    if (!video) return;
    switch (type) {
    case PopUpType::WeaponSkin: video->onClick.Subscribe([this] { OpenSkinRewardedVideo(); }); break;
    case PopUpType::BonusLevel: video->onClick.Subscribe([this] { OpenLevelRewardedVideo(); }); break;
    case PopUpType::Laser: video->onClick.Subscribe([this] { OpenLaserRewardedVideo(); }); break;
    case PopUpType::StartGun: video->onClick.Subscribe([this] { OpenStartGunRewardedVideo(); }); break;
    case PopUpType::MultiplyBy2: video->onClick.Subscribe([this] { OpenMultiplyBy2RewardedVideo(); }); break;
    case PopUpType::MultiplyBy4: video->onClick.Subscribe([this] { OpenMultiplyBy4RewardedVideo(); }); break;
    default: break; // the template's own component handles its video
    }
}

// Stays true during a fade-out, because touches go off when the fade ends. After a reward that is
// 1.7 + 0.3 = 2 seconds later.
bool PopUpManager::isOpen() const {
    const ui::CanvasGroup* layer = canvasGroup.Get();
    return layer && layer->blocksRaycasts;
}

// [Videos]

void PopUpManager::OpenLevelRewardedVideo() { OpenRewardedVideo(PopUpType::BonusLevel); }
void PopUpManager::OpenSkinRewardedVideo() { OpenRewardedVideo(PopUpType::WeaponSkin); }
void PopUpManager::OpenLaserRewardedVideo() { OpenRewardedVideo(PopUpType::Laser); }
void PopUpManager::OpenStartGunRewardedVideo() { OpenRewardedVideo(PopUpType::StartGun); }
void PopUpManager::OpenMultiplyBy2RewardedVideo() { OpenRewardedVideo(PopUpType::MultiplyBy2); }
void PopUpManager::OpenMultiplyBy4RewardedVideo() { OpenRewardedVideo(PopUpType::MultiplyBy4); }

void PopUpManager::NoticeAdNotLoaded() { Notice("Ad Not Loaded.", FloatingText::kRefusal); }

// Needs no open pop-up, only a button to disable when no video is available. The lambdas keep the
// event names as bare pointers, so these must outlive the video, as string literals do.
void PopUpManager::WatchForReward(const Ref<ui::Button>& button, const char* tapped, const char* finished,
                                  const char* failed, std::function<void()> onWatched) {
    if (VideoAvailable()) {
        AdManager::Instance()->ShowRewarded(
            [finished, onWatched = std::move(onWatched)] {
                Pelmora::Event(finished, GameManager::AnalyticsLevel());
                onWatched();
            },
            [failed] {
                NoticeAdNotLoaded();
                Pelmora::Event(failed, GameManager::AnalyticsLevel());
            });
    } else {
        NoticeAdNotLoaded();
        SetInteractable(button, false);
    }
    // Sent whether or not a video was available, after the request or the refusal, so it counts
    // taps rather than videos started.
    Pelmora::Event(tapped, GameManager::AnalyticsLevel());
}

void PopUpManager::OpenRewardedVideo(PopUpType type) {
    PopUp* popUp = currentPopUp.Get();
    if (!popUp) return;
    const Row& row = RowOf(type);
    // The index and the references are captured now because currentPopUp may name another offer by
    // the time the video ends.
    const int rewardIndex = popUp->popUpRewardIndex;
    const Ref<PopUpManager> self(*this);
    const Ref<PopUp> target(*popUp);
    if (VideoAvailable()) {
        AdManager::Instance()->ShowRewarded(
            [self, target, type, rewardIndex, finished = row.finishedEvent] {
                Pelmora::Event(finished, GameManager::AnalyticsLevel());
                PopUpManager* manager = self.Get();
                PopUp* shown = target.Get();
                // Either object may have gone while the video played. The rewarded flag makes a
                // second finish callback pay nothing.
                if (!manager || !shown || shown->rewarded) return;
                shown->rewarded = true;
                // The bonus level's buttons stay until its reward moves the player on.
                if (type != PopUpType::BonusLevel) {
                    SetInteractable(shown->loseItButton, false);
                    SetInteractable(shown->rewardedButton, false);
                }
                // The reward methods close whatever currentPopUp names, so it is pointed back at
                // the offer whose video was watched.
                manager->currentPopUp = target;
                manager->Reward(type, rewardIndex);
            },
            [failed = row.failedEvent] {
                NoticeAdNotLoaded();
                Pelmora::Event(failed, GameManager::AnalyticsLevel());
            });
    } else {
        NoticeAdNotLoaded();
        SetInteractable(popUp->rewardedButton, false);
    }
    Params params = Params::New();
    // The start gun's row sets this flag too, so its gun index travels under the same parameter
    // name.
    if (row.tappedNamesSkin) params.Set("skin_index", rewardIndex);
    Pelmora::Event(row.tappedEvent, GameManager::AnalyticsLevel(), params);
}

// Pays the kinds whose video button Bind connects; the remaining kinds fall to the default and do
// nothing here.
void PopUpManager::Reward(PopUpType type, int rewardIndex) {
    switch (type) {
    case PopUpType::WeaponSkin: GetSkinReward(rewardIndex); break;
    case PopUpType::BonusLevel: GetLevelReward(rewardIndex); break;
    case PopUpType::Laser: GetLaserReward(); break;
    case PopUpType::StartGun:
        GetStartGunReward(rewardIndex);
        Notice("Start Gun Upgraded!", FloatingText::kReward);
        break;
    case PopUpType::MultiplyBy2: GetMultiplyBy2Reward(); break;
    case PopUpType::MultiplyBy4: GetMultiplyBy4Reward(); break;
    default: break;
    }
}

// [Rewards]

void PopUpManager::GetLevelReward(int index) {
    const BonusLevelManager* bonus = BonusLevelManager::Instance();
    BonusLevelSelector* selector = bonus && index >= 0 && static_cast<size_t>(index) < bonus->bonusLevelSelectors.size()
                                       ? bonus->bonusLevelSelectors[static_cast<size_t>(index)].Get()
                                       : nullptr;
    if (selector)
        selector->UnlockLevel();
    else
        Log::Warning("no bonus-level button to unlock bonus level " + std::to_string(index));
    // Runs even when no selector was found, so the offer still closes. The picture is not shrunk
    // and fades with the layer.
    GrantAndClose(true, false, true);
}

// Reads the whole stored record, sets two flags for the gun and writes it all back, which keeps
// the flags of other guns. An index outside the lists changes no flag, yet the upgrade and the
// closing still follow.
void PopUpManager::GetSkinReward(int index) {
    WeaponSelectionData selection = ReadSelection();
    if (index >= 0 && static_cast<size_t>(index) < selection.isSkinUnlockedFlags.size()) {
        selection.isSkinUnlockedFlags[static_cast<size_t>(index)] = 1;
        selection.weaponFlags[static_cast<size_t>(index)] = 1;
    }
    HandleOnSkinUnlocked(index);
    Prefs::SetString(kSelectionKey, Json::Serialise(selection));
    GrantAndClose(true, true, true);
}

void PopUpManager::HandleOnSkinUnlocked(int gunIndex) {
    static constexpr std::array<const char*, 3> kKeys{"IncomeIncrementalLevel", "EndDamageIncrementalLevel",
                                                      "EndRangeIncrementalLevel"};
    // Guns take turns among the three upgrades: gun 3 raises income, gun 4 damage, gun 5 range.
    // Adding 3 before the second modulo keeps a negative index inside the table, so -1 gives entry
    // 2.
    const char* key = kKeys[static_cast<size_t>(((gunIndex % 3) + 3) % 3)];
    // The level is written straight to Prefs, two higher, so a live IncrementalManager must run
    // Init again to pick it up.
    Prefs::SetInt(key, IncrementalManager::StoredLevel(key) + 2);
    if (IncrementalManager* upgrades = IncrementalManager::Instance()) upgrades->Init(); // texts, prices, affordability
}

void PopUpManager::GetLaserReward() {
    GunManager* guns = GunManager::Instance();
    if (guns) guns->isLaserUnlocked = true;
    // The unlock flag is set regardless; the current gun's laser is opened at once only with a
    // stickman level above 0.
    if (IncrementalManager::StoredLevel("StickmanIncrementalLevel") > 0)
        if (Gun* gun = GunManager::CurrentGun(); gun && gun->_laser) gun->_laser->OpenLaser();
    if (GameManager* gm = GameManager::Instance()) {
        // Raised twice so that listeners apply two range upgrades.
        gm->OnRangeUpgraded.Raise();
        gm->OnRangeUpgraded.Raise();
    }
    GrantAndClose(false, true, true);
}

void PopUpManager::GetStartGunReward(int gunIndex) {
    const GunManager* guns = GunManager::Instance();
    const Gun* current = GunManager::CurrentGun();
    GameManager* gm = GameManager::Instance();
    // Raises one stickman upgrade per slot the target gun has beyond the current stickman count: 3
    // stickmen and 8 slots make 5 raises. The starting count is read once, so upgrades made by
    // listeners do not shorten the loop. A target with no more slots raises nothing.
    if (guns && current && gm && gunIndex >= 0 && static_cast<size_t>(gunIndex) < guns->guns.size())
        if (const Gun* target = guns->guns[static_cast<size_t>(gunIndex)].Get())
            for (int i = current->stickmenCount(); i < target->slotCount(); ++i) gm->OnStickmanCountUpgraded.Raise();
    GrantAndClose(false, true, true);
}

void PopUpManager::GetMultiplyBy2Reward() {
    GrantStickmanAndIncome();
    // The layer is not faded here, because the x4 offer opened next uses the same canvas group.
    GrantAndClose(false, true, false);
    OpenPopUp(0, PopUpType::MultiplyBy4); // it takes the screen at once, hiding this one
}

void PopUpManager::GetMultiplyBy4Reward() {
    GrantStickmanAndIncome();
    GrantAndClose(false, true, true);
}

// Closes currentPopUp after a grant. The flags choose whether the headline appears, whether the
// picture shrinks away and whether the layer fades; the buttons are disabled in every case.
void PopUpManager::GrantAndClose(bool showUnlockedText, bool shrinkImage, bool fadeLayer) {
    PopUp* popUp = currentPopUp.Get();
    if (!popUp) return;
    popUp->rewarded = true;
    if (ui::Button* decline = popUp->loseItButton.Get()) {
        decline->interactable = false;
        // The delayed tween from Show may still be waiting, and would bring the decline button
        // back after it is set to scale 0.
        Tweens::Kill(decline->transform());
        decline->transform().SetLocalScale(Vec3(0.0f));
    }
    if (ui::Button* video = popUp->rewardedButton.Get()) {
        video->interactable = false;
        Tweens::Kill(video->transform());
        Tweens::Scale(video->transform(), 0.0f, 0.2f);
    }
    Transform* image = popUp->weaponImage.Get();
    if (image) Tweens::Scale(*image, 1.1f, 0.2f);
    if (ui::Text* headline = popUp->unlockedText.Get(); headline && showUnlockedText) {
        headline->gameObject().SetActive(true);
        ui::TextPunch::Characters(*headline, {.stagger = 0.002f});
    }
    // Starts after 1.7 seconds and lasts 0.3, the same span as the layer's fade, so picture and
    // layer vanish together.
    if (image && shrinkImage) Tweens::Scale(*image, 0.0f, 0.3f).SetDelay(kGrantedHold);
    if (fadeLayer) FadeLayerOut(kGrantedHold, {});
}

// Fades the layer, then turns touches off and scales hideAfter to 0 once the fade is over. An
// empty hideAfter hides nothing.
void PopUpManager::FadeLayerOut(float delay, Ref<Transform> hideAfter) {
    ui::CanvasGroup* layer = canvasGroup.Get();
    if (!layer) return;
    const Ref<ui::CanvasGroup> group(*layer);
    FadeTo(*layer, 0.0f, kLayerFade, delay);
    // Must come after FadeTo, which kills tweens on the layer and would take this call with them.
    Tweens::DelayedCall(scene(), delay + kLayerFade, [group, hideAfter] {
        // Touches go off only if the layer really is invisible, so an offer shown in the meantime
        // keeps working.
        if (ui::CanvasGroup* g = group.Get(); g && g->alpha <= 0.0f) SetTouches(*g, false);
        if (Transform* t = hideAfter.Get()) t->SetLocalScale(Vec3(0.0f));
    }).SetTarget(*layer);
}

// [Declines]

void PopUpManager::CloseLuckyPopUp() {
    PopUp* popUp = currentPopUp.Get();
    if (!popUp) return;
    if (Transform* image = popUp->weaponImage.Get()) Tweens::Scale(*image, 0.0f, 0.2f);
    SetInteractable(popUp->loseItButton, false);
    SetInteractable(popUp->rewardedButton, false);
    // With no delay the fade starts at once, and the pop-up is set to scale 0 when it ends, 0.3
    // seconds later.
    FadeLayerOut(0.0f, popUp->transform());
}

// The bonus-level button slides out in 0.1 seconds and is then returned to its menu. Without a
// button to fly to, the offer closes plainly.
void PopUpManager::SkipLevelPopUp() {
    Transform* button = bonusLevelButtonTransform.Get();
    if (!button) {
        CloseLuckyPopUp();
        return;
    }
    FlyPictureInto(*button, 0.1f, true);
}

void PopUpManager::SkipPopUp() {
    Transform* button = shopButtonTransform.Get();
    if (!button) {
        CloseLuckyPopUp();
        return;
    }
    FlyPictureInto(*button, 0.3f, false);
}

// Plays a chain: the button slides in (0.3 s), the picture jumps into it (0.5 s), the button
// punches (0.3 s), waits 0.3 s and slides out, and then the layer fades. For the shop button the
// fade starts about 1.7 seconds after the tap.
void PopUpManager::FlyPictureInto(Transform& button, float slideOutTime, bool comesBack) {
    PopUp* popUp = currentPopUp.Get();
    Transform* image = popUp ? popUp->weaponImage.Get() : nullptr;
    if (!popUp || !image) {
        CloseLuckyPopUp();
        return;
    }
    SetInteractable(popUp->loseItButton, false);
    SetInteractable(popUp->rewardedButton, false);
    // The steps run over many frames, so they hold references and look each object up again; a
    // missing button or picture ends the chain there.
    const Ref<Transform> b(button);
    const Ref<Transform> picture(*image);
    const Ref<Transform> shown(popUp->transform());
    const Ref<PopUpManager> self(*this);
    // The old parent has to be noted before the button moves under this layer, or
    // ReturnBonusLevelButton would have no way back.
    Ref<Transform> home;
    if (Transform* parent = button.parent()) home = *parent;
    // The button shows above the dimmed screen while the picture flies into it.
    button.SetParent(&transform(), true);
    if (ui::Button* control = button.gameObject().GetComponent<ui::Button>()) control->interactable = false;
    button.SetLocalScale(Vec3(1.0f));
    ui::RectTransform& rect = ui::RectTransform::Of(button.gameObject());
    auto slideTo = [&rect](float x, float duration) {
        return Tweens::To(
            rect, [&rect] { return rect.anchoredPosition().x; },
            [&rect](float v) { rect.SetAnchoredPosition({v, rect.anchoredPosition().y}); }, x, duration);
    };
    rect.SetAnchoredPosition({60.0f, rect.anchoredPosition().y});
    slideTo(-60.0f, 0.3f);
    // Taken out of the pop-up copy with its world position kept, so the picture can travel on its
    // own.
    image->SetParent(&transform(), true);
    Tweens::Scale(*image, 1.1f, 0.3f);
    // Waits for the 0.3-second slide, so the target position read for the jump is the button's
    // resting place.
    Tweens::DelayedCall(scene(), 0.3f, [self, b, home, picture, shown, slideOutTime, comesBack] {
        Transform* target = b.Get();
        Transform* flying = picture.Get();
        if (!target || !flying) return;
        Tweens::Scale(*flying, 0.4f, 0.5f).SetEase(Ease::Linear);
        Tweens::Jump(*flying, target->position(), 3.0f, 1, 0.5f).SetEase(Ease::Linear).OnComplete([self, b, home, picture, shown, slideOutTime, comesBack] {
            // The picture is destroyed on landing, through its own scene, so this step does not
            // need the manager to be alive.
            if (Transform* f = picture.Get()) f->scene().Destroy(f->gameObject());
            Transform* t = b.Get();
            if (!t) return;
            Tweens::PunchScale(*t, Vec3(0.3f), 0.3f, 0, 0).OnComplete([self, b, home, shown, slideOutTime, comesBack] {
                Transform* slid = b.Get();
                if (!slid) return;
                ui::RectTransform& r = ui::RectTransform::Of(slid->gameObject());
                Tweens::To(
                    r, [&r] { return r.anchoredPosition().x; },
                    [&r](float v) { r.SetAnchoredPosition({v, r.anchoredPosition().y}); }, 120.0f, slideOutTime)
                    .SetDelay(0.3f)
                    .OnComplete([self, b, home, shown, comesBack] {
                        PopUpManager* manager = self.Get();
                        if (!manager) return;
                        // Fading begins after the button has left, and shown is passed along so
                        // the pop-up itself is hidden at the end.
                        manager->FadeLayerOut(0.0f, shown);
                        if (comesBack) manager->ReturnBonusLevelButton(b, home);
                    });
            });
        });
    }).SetTarget(*this);
}

// Undoes what FlyPictureInto did to the button: parent, interactable flag and position. It waits
// out the layer's fade so the move does not happen in view of a half-faded layer.
void PopUpManager::ReturnBonusLevelButton(Ref<Transform> button, Ref<Transform> home) {
    Tweens::DelayedCall(scene(), kLayerFade, [button, home] {
        Transform* b = button.Get();
        if (!b) return;
        // If the old parent is gone the button stays under this layer, but is still enabled and
        // slid from 120 back to -60.
        if (Transform* layer = home.Get()) b->SetParent(layer, true);
        if (ui::Button* control = b->gameObject().GetComponent<ui::Button>()) control->interactable = true;
        ui::RectTransform& rect = ui::RectTransform::Of(b->gameObject());
        Tweens::To(
            rect, [&rect] { return rect.anchoredPosition().x; },
            [&rect](float v) { rect.SetAnchoredPosition({v, rect.anchoredPosition().y}); }, -60.0f, 0.1f);
    }).SetTarget(*this);
}

} // namespace sf::game
