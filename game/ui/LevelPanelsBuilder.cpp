/*
 * Builds the success, fail, start and transition screens in code and stores their widgets in one
 * UIManager, which the button handlers call back into. The win and fail widgets start out of sight
 * through zero alpha, zero scale or a place above the screen, so that they can be revealed later.
 * The success panel holds three overlapping sections: the money multiplier, the weapon unlock bar
 * and the upgrades, the last with its own IncrementalManager. The unlock bar gets its entries from
 * a JSON file, which is bounded before use.
 */
#include "game/ui/LevelPanelsBuilder.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AudioManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/economy/UIFillable.h"
#include "game/ui/BonusLevelPanelBuilder.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnlockBarPicture.h"
#include "game/feedback/UISuccessPanelCurrencyCount.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace sf::game {
namespace {

using ui::UiFactory;

// These two limits bound what LoadUnlocks accepts from the file, whatever it contains.
constexpr size_t kMostUnlocks = 64;
constexpr int kMostSteps = 100;
const Color kGreen{0.25f, 0.78f, 0.3f, 1.0f};
const Color kGrey{0.35f, 0.38f, 0.45f, 1.0f};
const Color kPanelShade{0.04f, 0.06f, 0.16f, 0.0f}; // its alpha comes in with the reveal
const Color kFailShade{0.22f, 0.03f, 0.05f, 0.0f};
// Zone colours of the money scale, edge to middle and back.
constexpr std::array<Color, 7> kZoneColors{Color{0.3f, 0.7f, 1.0f, 1.0f}, Color{0.3f, 0.85f, 0.4f, 1.0f},
                                           Color{1.0f, 0.8f, 0.2f, 1.0f}, Color{1.0f, 0.35f, 0.3f, 1.0f},
                                           Color{1.0f, 0.8f, 0.2f, 1.0f}, Color{0.3f, 0.85f, 0.4f, 1.0f},
                                           Color{0.3f, 0.7f, 1.0f, 1.0f}};
constexpr float kScaleWidth = 600.0f; // canvas units of the money scale, before its own scale
constexpr float kScaleMagnify = 1.5f; // the scale is drawn 900 wide; the arrow swings within it
// The index in this list is cast to IncrementalKind in UpgradeButton, so the order has to follow
// that enum.
constexpr std::array<std::string_view, 4> kUpgradeNames{"STICKMAN", "INCOME", "DAMAGE", "RANGE"};

using PanelWidgets::Button;
using PanelWidgets::Label;
using PanelWidgets::Place;
using PanelWidgets::SoundTaps;

// Hung by its top edge from the top of the screen.
void AnchorTop(GameObject& o, float y) {
    // Anchor and pivot are both at the top middle, so y is the distance from the screen's top to
    // the object's top, positive meaning above the screen. The 280 high success header at 400 has
    // its lower edge 120 above the screen.
    ui::RectTransform& rect = ui::RectTransform::Of(o);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, y});
}


// Panels stay active while hidden: what lives on them listens from the scene's start.
ui::CanvasGroup& HiddenGroup(GameObject& panel) {
    ui::CanvasGroup& group = panel.AddComponent<ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    // Alpha alone would leave an invisible panel catching touches meant for the game, so input is
    // switched off as well. Whoever reveals the group has to set these flags back too.
    group.blocksRaycasts = false;
    return group;
}

GameObject& ShadedPanel(GameObject& canvas, std::string_view name, const Color& shade) {
    GameObject& panel = UiFactory::CreateFullScreen(canvas, name);
    panel.AddComponent<ui::Image>().color = shade;
    return panel;
}

// Sections fill the same panel and lie on top of one another, so each has its own group and can be
// shown without the others.
ui::CanvasGroup& Section(GameObject& panel, std::string_view name) {
    return HiddenGroup(UiFactory::CreateFullScreen(panel, name));
}

void BuildHeader(GameObject& panel, UIManager& m) {
    GameObject& header = UiFactory::CreateRect(panel, "Header", {1080.0f, 280.0f});
    AnchorTop(header, 400.0f); // above the screen until it drops in
    ui::Image& glow = UiFactory::CreateImage(header, "Spinning Glow", "rays", {760.0f, 760.0f},
                                             Color(1.0f, 0.85f, 0.35f, 0.45f));
    glow.raycastTarget = false;
    // The glow starts at zero scale, apart from the header's own drop, and has to be scaled up to
    // be seen.
    glow.transform().SetLocalScale(Vec3(0.0f));
    m.spinningGlowTranform = glow.transform();
    ui::Text& headline =
        Label(header, "Level Completed", "LEVEL\nCOMPLETED!", 110.0f, {1040.0f, 280.0f}, {0.0f, 0.0f});
    headline.color = Color(1.0f, 0.86f, 0.25f, 1.0f);
    m.levelCompletedText = headline;
    m.successHeader = header.transform();
}

void BuildMoneyScale(GameObject& section, UIManager& m) {
    GameObject& scale = UiFactory::CreateRect(section, "Multiplier Scale", {kScaleWidth, 150.0f});
    Place(scale, {0.0f, 120.0f});
    // The cells, the labels and the arrow are children of the scale, so they are laid out in its
    // unmagnified 600 units. The bounds use the same units and can be compared with the arrow's
    // local x directly.
    scale.transform().SetLocalScale(Vec3(kScaleMagnify, kScaleMagnify, 1.0f));
    // 600 units over seven zones gives about 85.7 for each.
    const float zone = kScaleWidth / static_cast<float>(kZoneColors.size());
    m.multiplierBounds.clear();
    // Seven zones need eight edges, hence the inclusive limit: they run from -300 to 300 in steps
    // of about 85.7.
    for (size_t k = 0; k <= kZoneColors.size(); ++k)
        m.multiplierBounds.push_back(-kScaleWidth / 2.0f + zone * static_cast<float>(k));
    m.multiplierBounds.front() -= 1.0f; // the first bound lies left of the swing
    for (size_t k = 0; k < kZoneColors.size(); ++k) {
        // The half step gives the zone's centre: for k = 3 it is -300 + 85.7 * 3.5, which is 0,
        // the middle of the scale.
        const float x = -kScaleWidth / 2.0f + zone * (static_cast<float>(k) + 0.5f);
        // Four units less than the zone's width leaves a thin gap between neighbours.
        GameObject& cell = UiFactory::CreatePanel(scale, "Zone", {zone - 4.0f, 96.0f}, kZoneColors[k]);
        cell.GetComponent<ui::Image>()->raycastTarget = false;
        Place(cell, {x, -20.0f});
        // Zones are numbered from 1 here while the label list starts at 0, so label k belongs to
        // zone k + 1. Changing one without the other would shift the multipliers against the
        // labels.
        const int multiplier = UIManager::MultiplierOfZone(static_cast<int>(k) + 1);
        ui::Text& label =
            Label(scale, "Zone Label", "x" + std::to_string(multiplier), 44.0f, {zone, 90.0f}, {x, -20.0f});
        label.color = Color(0.8f, 0.8f, 0.8f, 1.0f);
        m.multplierTexts.emplace_back(label);
    }
    ui::Image& arrow = UiFactory::CreateImage(scale, "Arrow", "arrow", {80.0f, 80.0f});
    arrow.raycastTarget = false;
    arrow.transform().SetLocalRotation(
        Quat(Vec3(0.0f, 0.0f, glm::radians(-90.0f)))); // points down at the scale
    // The arrow starts at the left end of its swing.
    Place(arrow.gameObject(), {-UIManager::kArrowReach, 70.0f});
    m.rewardedMoneyMultiplierArrow = arrow.transform();
}

void BuildSectionOne(GameObject& panel, UIManager& m) {
    ui::CanvasGroup& one = Section(panel, "Section One");
    m.successPanelSectionOne = one;
    GameObject& section = one.gameObject();
    BuildMoneyScale(section, m);
    // The button's own caption is empty because the icon and two separate texts, which the manager
    // updates, are laid over it.
    ui::Button& video = Button(section, "Rewarded Money", "", {640.0f, 220.0f}, {0.0f, -200.0f}, kGreen);
    ui::Image& icon = UiFactory::CreateImage(video.gameObject(), "Video", "video", {110.0f, 110.0f});
    icon.raycastTarget = false;
    Place(icon.gameObject(), {-230.0f, 0.0f});
    m.rewardedAdButtonMultiplierText =
        Label(video.gameObject(), "Multiplier", "x2", 90.0f, {200.0f, 120.0f}, {-60.0f, 0.0f});
    m.rewardedAdButtonMoneyText =
        Label(video.gameObject(), "Money", "<sprite=0> $0", 64.0f, {300.0f, 100.0f}, {150.0f, 0.0f});
    m.rewardedAdButtonMoney = video;
    video.onClick.Subscribe([&m] { m.OpenRewardedVideoMoney(); });
    ui::Button& decline =
        Button(section, "No Thanks Money", "NO, THANKS", {460.0f, 130.0f}, {0.0f, -480.0f}, kGrey);
    // The decline button starts at zero scale and has to be scaled up before the player can use
    // it.
    decline.transform().SetLocalScale(Vec3(0.0f));
    m.noThanksButtonMoney = decline;
    decline.onClick.Subscribe([&m] { m.ProgressSuccessPanel(1.0f); });
}

// Turns the unlock list into the bar's entries, in file order. The first field stays empty because
// the file gives just a weapon name and a step count. An empty list gives a bar without entries.
std::vector<FillableData> FillableEntries() {
    const std::string& content = Application::contentFolder();
    const UnlockList list = LevelPanelsBuilder::LoadUnlocks(content);
    std::vector<FillableData> entries;
    entries.reserve(list.unlocks.size());
    for (const UnlockEntry& entry : list.unlocks)
        entries.push_back({{}, entry.steps, entry.weapon});
    return entries;
}

void BuildSectionTwo(GameObject& panel, UIManager& m) {
    ui::CanvasGroup& two = Section(panel, "Section Two");
    m.successPanelSectionTwo = two;
    GameObject& section = two.gameObject();
    UIFillable& bar = UIFillable::Create(section, {760.0f, 620.0f});
    Place(bar.gameObject(), {0.0f, 60.0f});
    bar.fillableDatas = FillableEntries();
    // The picture component reads the bar through this reference, so it is attached after the bar
    // exists.
    section.AddComponent<UnlockBarPicture>().bar = bar;
    m.unlockBar = bar;
    ui::Button& video = Button(section, "Rewarded Percentage", "", {600.0f, 200.0f}, {0.0f, -380.0f}, kGreen);
    ui::Image& icon = UiFactory::CreateImage(video.gameObject(), "Video", "video", {100.0f, 100.0f});
    icon.raycastTarget = false;
    Place(icon.gameObject(), {-200.0f, 0.0f});
    m.rewardedAdButtonPercentageText =
        Label(video.gameObject(), "Offer", "+%0", 80.0f, {380.0f, 180.0f}, {60.0f, 0.0f});
    m.rewardedAdButtonPercentage = video;
    video.onClick.Subscribe([&m] { m.OpenRewardedVideoFillable(); });
    ui::Button& decline =
        Button(section, "No Thanks Percentage", "NO, THANKS", {460.0f, 130.0f}, {0.0f, -620.0f}, kGrey);
    decline.transform().SetLocalScale(Vec3(0.0f));
    m.noThanksButtonPercentage = decline;
    decline.onClick.Subscribe([&m] { m.ProgressSuccessPanel(0.0f); });
    // This button and the decline button share the same spot and the same action. Both start at
    // zero scale, so one of them can be brought in without the other covering it.
    ui::Button& next = Button(section, "Percentage Continue", "CONTINUE", {560.0f, 180.0f}, {0.0f, -620.0f});
    next.transform().SetLocalScale(Vec3(0.0f));
    // Scale and input are separate here: showing the button is not enough, it also has to be made
    // interactable.
    next.interactable = false;
    m.percentageContinueButton = next;
    next.onClick.Subscribe([&m] { m.ProgressSuccessPanel(0.0f); });
}

IncrementalManager::ButtonRefs UpgradeButton(GameObject& row, size_t k, IncrementalManager& upgrades) {
    // Centres four columns on the row: x is -382.5, -127.5, 127.5 and 382.5. Buttons 240 wide
    // leave gaps of 15, and the outer edges at 502.5 stay inside the row's half width of 520. A
    // fifth upgrade would not fit without a new offset and spacing.
    const float x = (static_cast<float>(k) - 1.5f) * 255.0f;
    ui::Button& button = Button(row, kUpgradeNames[k], "", {240.0f, 330.0f}, {x, 0.0f});
    GameObject& o = button.gameObject();
    Label(o, "Name", kUpgradeNames[k], 40.0f, {220.0f, 70.0f}, {0.0f, 110.0f})
        .SetAutoSize(true, 24.0f, 40.0f);
    IncrementalManager::ButtonRefs refs;
    refs.button = button;
    refs.levelText = Label(o, "Level", "LVL 1", 52.0f, {220.0f, 80.0f}, {0.0f, 30.0f});
    ui::Image& currency = UiFactory::CreateImage(o, "Currency", "coin", {64.0f, 64.0f});
    currency.raycastTarget = false;
    Place(currency.gameObject(), {-70.0f, -80.0f});
    refs.currencyTypeImage = currency;
    ui::Text& price = Label(o, "Price", "$0", 50.0f, {150.0f, 80.0f}, {35.0f, -80.0f});
    price.SetWordWrap(false);
    // A long price shrinks down to size 24 on one line instead of running over the coin or the
    // button's edge.
    price.SetAutoSize(true, 24.0f, 50.0f);
    refs.priceText = price;
    const auto kind = static_cast<IncrementalKind>(k);
    // The kind is captured by value because it is a local, and the manager by reference because it
    // lives on the section that holds these buttons.
    button.onClick.Subscribe([&upgrades, kind] { upgrades.Upgrade(kind, false); });
    return refs;
}

void BuildSectionThree(GameObject& panel, UIManager& m) {
    ui::CanvasGroup& three = Section(panel, "Section Three");
    m.successPanelSectionThree = three;
    GameObject& section = three.gameObject();
    GameObject& row = UiFactory::CreateRect(section, "Upgrades", {1040.0f, 340.0f});
    Place(row, {0.0f, -80.0f});
    // The manager is added before the buttons, since their handlers need a reference to it. The
    // loop below then fills its button table by the same index that gives the kind.
    IncrementalManager& upgrades = section.AddComponent<IncrementalManager>();
    upgrades.upgradeGroup = row.transform();
    for (size_t k = 0; k < kUpgradeNames.size(); ++k)
        upgrades.buttons[k] = UpgradeButton(row, k, upgrades);
    ui::Button& next = Button(section, "Continue", "CONTINUE", {600.0f, 190.0f}, {0.0f, -460.0f}, kGreen);
    m.continueButton = next;
    next.onClick.Subscribe([&m] { m.Continue(); });
}

void BuildSuccessPanel(GameObject& canvas, UIManager& m) {
    GameObject& panel = ShadedPanel(canvas, "Success Panel", kPanelShade);
    m.successPanel = panel;
    // The image can be dereferenced without a check because ShadedPanel has just added it.
    m.successBackground = *panel.GetComponent<ui::Image>();
    // This group hides the panel as a whole, and the sections have further groups inside it.
    // Revealing a section therefore takes both.
    m.successPanelGroup = HiddenGroup(panel);
    BuildHeader(panel, m);
    UISuccessPanelCurrencyCount& money = UISuccessPanelCurrencyCount::Create(panel);
    Place(money.gameObject(), {0.0f, 330.0f}); // under the header and the money counter
    BuildSectionOne(panel, m);
    BuildSectionTwo(panel, m);
    BuildSectionThree(panel, m);
}

void BuildFailPanel(GameObject& canvas, UIManager& m) {
    GameObject& panel = ShadedPanel(canvas, "Fail Panel", kFailShade);
    m.failPanel = panel;
    m.failBackground = *panel.GetComponent<ui::Image>();
    m.failPanelGroup = HiddenGroup(panel);
    ui::Text& header = UiFactory::CreateLabel(panel, "Header", "LEVEL\nFAILED", 130.0f, {1040.0f, 300.0f});
    header.raycastTarget = false;
    header.color = Color(1.0f, 0.42f, 0.36f, 1.0f);
    // The header is 300 high, so its lower edge waits 100 above the screen.
    AnchorTop(header.gameObject(), 400.0f);
    m.failHeader = header.transform();
    // Ring, cross and hint share one parent, so scaling the badge brings them in together.
    GameObject& badge = UiFactory::CreateRect(panel, "Badge", {360.0f, 360.0f});
    Place(badge, {0.0f, -20.0f});
    UiFactory::CreateImage(badge, "Ring", "circle", {360.0f, 360.0f}, Color(1.0f, 1.0f, 1.0f, 0.15f))
        .raycastTarget = false;
    UiFactory::CreateImage(badge, "Cross", "cross", {220.0f, 220.0f}, Color(1.0f, 0.35f, 0.3f, 1.0f))
        .raycastTarget = false;
    Label(badge, "Hint", "Out of stickmen!", 64.0f, {900.0f, 100.0f}, {0.0f, -250.0f});
    badge.transform().SetLocalScale(Vec3(0.0f));
    ui::Button& retry = Button(panel, "Retry", "RETRY", {600.0f, 190.0f}, {0.0f, -500.0f}, kGreen);
    retry.transform().SetLocalScale(Vec3(0.0f));
    m.retryButton = retry;
    retry.onClick.Subscribe([&m] { m.Retry(); });
}

void BuildStartScreen(Scene& scene, UIManager& m) {
    GameObject& canvas =
        UiFactory::CreateCanvas(scene, "Start Screen Canvas", LevelPanelsBuilder::kStartScreenSortOrder);
    m.startScreen = canvas;
    ui::Button& shop =
        UiFactory::CreateButton(canvas, "Shop", "", {170.0f, 170.0f}, Color(1.0f, 0.62f, 0.2f, 1.0f));
    SoundTaps(shop);
    ui::RectTransform& rect = ui::RectTransform::Of(shop.gameObject());
    // Anchored to the top left corner, so the button keeps its distance from that corner on
    // screens of other proportions.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetAnchoredPosition({130.0f, -290.0f});
    UiFactory::CreateImage(shop.gameObject(), "Icon", "star", {100.0f, 100.0f}).raycastTarget = false;
    Label(shop.gameObject(), "Name", "SHOP", 40.0f, {170.0f, 60.0f}, {0.0f, -115.0f});
    m.shopButton = shop;
    m.shopButtonTransform = shop.transform();
    // The manager lives on the panels canvas while this button is on the start canvas, so the
    // panels canvas must not be destroyed first.
    shop.onClick.Subscribe([&m] { m.OpenShop(); });
    BonusLevelPanelBuilder::Build(canvas, m);
}

void BuildTransition(Scene& scene, UIManager& m) {
    GameObject& canvas =
        UiFactory::CreateCanvas(scene, "Transition Canvas", LevelPanelsBuilder::kTransitionSortOrder);
    GameObject& cover = UiFactory::CreateFullScreen(canvas, "Level Transition");
    ui::Image& image = cover.AddComponent<ui::Image>();
    // Starts fully transparent; raising the alpha darkens the screen.
    image.color = Color(0.0f, 0.0f, 0.0f, 0.0f);
    image.raycastTarget = false; // a cover, never a wall: touches pass while it fades
    m.levelTransitionPanel = image;
}

} // namespace

// Reads the list and bounds it, so that callers need no checks of their own.
UnlockList LevelPanelsBuilder::LoadUnlocks(const std::string& contentFolder) {
    UnlockList list;
    const std::string path = contentFolder + "/scenes/unlocks.json";
    std::error_code missing;
    // An absent file is a normal case and returns an empty list without a log entry. The error
    // code overload keeps a failed lookup from throwing and makes it count as absent.
    if (contentFolder.empty() || !std::filesystem::exists(path, missing)) return list;
    if (const JsonResult result = Json::Load(path, list); !result) {
        Log::Error("weapon unlocks not read, the unlock bar is left out: " + result.error);
        // Returns a fresh list, because the failed read may have filled part of the other one.
        return {};
    }
    // Entries past the 64th are dropped, and the order of the rest is kept.
    if (list.unlocks.size() > kMostUnlocks) list.unlocks.resize(kMostUnlocks);
    // Steps of 0 become 1 and steps of 500 become 100.
    for (UnlockEntry& entry : list.unlocks)
        entry.steps = std::clamp(entry.steps, 1, kMostSteps);
    return list;
}

UIManager& LevelPanelsBuilder::Build(Scene& scene, ui::Text& levelLabel) {
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Panels Canvas", kPanelsSortOrder);
    // The manager comes first because the builders below write their widgets into it.
    UIManager& m = canvas.AddComponent<UIManager>();
    m.levelText = levelLabel;
    BuildSuccessPanel(canvas, m);
    BuildFailPanel(canvas, m);
    BuildStartScreen(scene, m);
    // This needs the start screen reference that BuildStartScreen sets, so it cannot move above
    // that call.
    SettingsPanel::Create(scene, *m.startScreen.Get());
    BuildTransition(scene, m);
    return m;
}

} // namespace sf::game
