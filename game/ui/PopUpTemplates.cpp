/*
 * Builds the layouts of all offer pop-ups in code and hands them to the pop-up manager as
 * templates. Build makes the dimmed layer, puts the manager on it and fills its slots; a template
 * holds a lambda that draws into a given root when a pop-up is made. Each lambda calls Card first,
 * because the later helpers store their picture, buttons and headline in the PopUp it returns. The
 * bundle, money and wheel offers also add a component that handles their video taps.
 */
#include "game/ui/PopUpTemplates.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string_view>

#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AudioManager.h"
#include "game/core/Palette.h"
#include "game/objects/MultiplierManager.h"
#include "game/ui/DamageDangeBundlePopUp.h"
#include "game/ui/FortuneWheel.h"
#include "game/ui/MonyeMulplierBonusPopup.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpManager.h"
#include "game/weapons/GunManager.h"
#include "game/weapons/WeaponIcons.h"
#include "game/weapons/WeaponTable.h"

namespace sf::game {
namespace {

using ui::UiFactory;

// Children are placed from the card's centre with y upwards, so its edges lie at x ±470 and y
// ±620. The title's top reaches 595 and the decline's bottom -600, which leaves little room to
// shrink it.
constexpr Vec2 kCard{940.0f, 1240.0f};
constexpr int kMostBonusLevels = 100;

const Palette& Colours() { return Palette::Current(); }

using PanelWidgets::Button;
using PanelWidgets::Label;
using PanelWidgets::Place;
using PanelWidgets::SoundTaps;

// The card every offer sits on, its title on top; the PopUp on the root.
PopUp& Card(GameObject& root, std::string_view title) {
    // Later children draw over earlier ones: the edge goes in before the card, so only 12 units of
    // it show on each side.
    ui::RectTransform::Of(root).SetSize(kCard);
    GameObject& edge = UiFactory::CreatePanel(root, "Edge", kCard + Vec2(24.0f, 24.0f), Colours().popUpCardEdge);
    edge.GetComponent<ui::Image>()->raycastTarget = false;
    UiFactory::CreatePanel(root, "Card", kCard, Colours().popUpCard).GetComponent<ui::Image>()->raycastTarget = false;
    Color rays = Colours().popUpTitle;
    rays.a = 0.25f;
    ui::Image& glow = UiFactory::CreateImage(root, "Glow", "rays", {900.0f, 900.0f}, rays);
    glow.raycastTarget = false;
    Place(glow.gameObject(), {0.0f, 150.0f});
    ui::Text& heading = Label(root, "Title", title, 96.0f, {880.0f, 150.0f}, {0.0f, 520.0f});
    heading.color = Colours().popUpTitle;
    return root.AddComponent<PopUp>();
}

// The picture in the card's middle: what weaponImage grows and shrinks.
GameObject& Picture(GameObject& root, PopUp& popUp, Vec2 size = {560.0f, 420.0f}) {
    // The rect draws nothing itself; the art goes in as children, so scaling weaponImage scales
    // all of it together.
    GameObject& picture = UiFactory::CreateRect(root, "Picture", size);
    Place(picture, {0.0f, 150.0f});
    popUp.weaponImage = picture.transform();
    return picture;
}

void Caption(GameObject& root, std::string_view text) {
    Label(root, "Caption", text, 60.0f, {860.0f, 150.0f}, {0.0f, -170.0f}).SetWordWrap(true);
}

// The green video button with its icon.
ui::Button& VideoButton(GameObject& parent, std::string_view text, float y) {
    // The text is a separate label, shifted right to clear the icon: on the 680 wide button the
    // icon covers x -295 to -185 and the text -170 to 290.
    ui::Button& video = Button(parent, "Rewarded", "", {680.0f, 200.0f}, {0.0f, y}, Colours().buttonVideo);
    ui::Image& icon = UiFactory::CreateImage(video.gameObject(), "Video", "video", {110.0f, 110.0f});
    icon.raycastTarget = false;
    Place(icon.gameObject(), {-240.0f, 0.0f});
    Label(video.gameObject(), "Text", text, 72.0f, {460.0f, 160.0f}, {60.0f, 0.0f});
    return video;
}

ui::Button& Decline(GameObject& root) {
    return Button(root, "No Thanks", "NO THANKS", {440.0f, 120.0f}, {0.0f, -540.0f}, Colours().buttonQuiet);
}

// The video button and the decline under it.
void Buttons(GameObject& root, PopUp& popUp, std::string_view videoText) {
    popUp.rewardedButton = VideoButton(root, videoText, -360.0f);
    popUp.loseItButton = Decline(root);
}

// Lies over the picture, at the same centre, and starts inactive. Only the skin and bonus level
// offers call it; the others leave popUp.unlockedText unset.
void UnlockedText(GameObject& root, PopUp& popUp) {
    ui::Text& text = Label(root, "Unlocked", "UNLOCKED!", 120.0f, {900.0f, 180.0f}, {0.0f, 150.0f});
    text.color = Colours().popUpTitle;
    text.gameObject().SetActive(false);
    popUp.unlockedText = text;
}

// The weapon's rendered picture (a star headless, where nothing renders).
void WeaponPicture(GameObject& picture, PopUp& popUp, const WeaponDef* weapon) {
    // The gold star is the fallback: it stays when the weapon is null or the render gives no
    // picture or one without width.
    ui::Image& image = UiFactory::CreateImage(picture, "Weapon", "star", {520.0f, 390.0f}, Colours().gold);
    image.raycastTarget = false;
    image.preserveAspect = true;
    if (!weapon) return;
    std::vector<Image> pictures = WeaponIcons::RenderAll(picture.scene(), {*weapon});
    if (pictures.empty() || pictures.front().width <= 0) return;
    // The pixels move into the PopUp before the sprite is made, since the sprite keeps a pointer
    // to them; one into the local vector would dangle once the function returns.
    popUp.picture = std::move(pictures.front());
    image.sprite = Sprite{&popUp.picture, 0, 0, popUp.picture.width, popUp.picture.height};
    image.color = Colors::white;
}

void BigSign(GameObject& picture, std::string_view sprite, std::string_view text, const Color& color) {
    ui::Image& icon = UiFactory::CreateImage(picture, "Icon", sprite, {380.0f, 380.0f}, color);
    icon.raycastTarget = false;
    Label(picture, "Sign", text, 170.0f, {560.0f, 240.0f}, {0.0f, 0.0f});
}

// Null stands for a negative index or one past the end, so callers keep a fallback text for it.
const WeaponDef* FindWeapon(const std::vector<WeaponDef>& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

// `index` is the place in popUps, one below the weapon's own: entry 0 shows skins[1]. It is
// captured by value because the lambda outlives this call.
Template SkinOffer(int index) {
    return {"Skin Offer", [index](GameObject& root) {
                PopUp& popUp = Card(root, "NEW SKIN!");
                const WeaponTable& table = WeaponTable::Load(Application::contentFolder());
                const WeaponDef* skin = FindWeapon(table.skins, index + 1);
                WeaponPicture(Picture(root, popUp), popUp, skin);
                Caption(root, skin ? skin->name : "A skin for your weapon");
                Buttons(root, popUp, "GET IT");
                UnlockedText(root, popUp);
            }};
}

Template BonusLevelOffer(int index) {
    return {"Bonus Level Offer", [index](GameObject& root) {
                PopUp& popUp = Card(root, "BONUS LEVEL!");
                BigSign(Picture(root, popUp), "star", std::to_string(index + 1), Colours().gold);
                Caption(root, "Play a bonus level full of money");
                Buttons(root, popUp, "PLAY");
                UnlockedText(root, popUp);
            }};
}

// `gunIndex` goes into table.weapons unshifted, unlike the index in SkinOffer: Build already
// passes 1 for entry 0.
Template StartGunOffer(int gunIndex) {
    return {"Start Gun Offer", [gunIndex](GameObject& root) {
                PopUp& popUp = Card(root, "BETTER START GUN");
                const WeaponTable& table = WeaponTable::Load(Application::contentFolder());
                const WeaponDef* weapon = FindWeapon(table.weapons, gunIndex);
                WeaponPicture(Picture(root, popUp), popUp, weapon);
                Caption(root, "Start with the " + (weapon ? weapon->name : std::string("next weapon")));
                Buttons(root, popUp, "UPGRADE");
            }};
}

Template LaserOffer() {
    return {"Laser Offer", [](GameObject& root) {
                PopUp& popUp = Card(root, "AIM LASER");
                GameObject& picture = Picture(root, popUp);
                ui::Image& beam = UiFactory::CreateImage(picture, "Beam", "white", {460.0f, 26.0f}, Colours().aimBeam);
                beam.raycastTarget = false;
                Place(beam.gameObject(), {60.0f, 0.0f});
                ui::Image& dot = UiFactory::CreateImage(picture, "Dot", "glow", {200.0f, 200.0f}, Colours().hazard);
                dot.raycastTarget = false;
                Place(dot.gameObject(), {-200.0f, 0.0f});
                Caption(root, "See where every shot lands\n+2 Range");
                Buttons(root, popUp, "GET LASER");
            }};
}

// `factor` changes only the heading and the sign; the caption is fixed text. Any factor but 2 gets
// the second heading.
Template BoostOffer(int factor) {
    return {"Boost Offer", [factor](GameObject& root) {
                PopUp& popUp = Card(root, factor == 2 ? "BOOST!" : "ONE MORE BOOST!");
                BigSign(Picture(root, popUp), "circle", "x" + std::to_string(factor), Colours().skinCase);
                Caption(root, "+2 Stickman  +2 Income");
                Buttons(root, popUp, "BOOST");
            }};
}

Template MoneyOffer() {
    return {"Money Offer", [](GameObject& root) {
                PopUp& popUp = Card(root, "MONEY BONUS");
                // Caption and button both take their number from the shared constant, so they
                // follow it when it changes. The cast drops a fraction: 2.5 would read x2.
                const int factor = static_cast<int>(MultiplierManager::kMoneyBonusFactor);
                BigSign(Picture(root, popUp), "coin", "", Colors::white);
                Caption(root, "x" + std::to_string(factor) + " money at this level's end");
                Buttons(root, popUp, "x" + std::to_string(factor) + " MONEY");
                MonyeMulplierBonusPopup& bonus = root.AddComponent<MonyeMulplierBonusPopup>();
                bonus.rewardedButton = popUp.rewardedButton;
                popUp.rewardedButton->onClick.Subscribe([&bonus] { bonus.OpenRewardedVideoMoneyBonus(); });
            }};
}

// Hides a section through its group, leaving the object active. The three values belong together:
// at alpha 0 but still blocking rays, an unseen section could swallow taps meant for the one in
// the same place.
ui::CanvasGroup& Section(GameObject& root, std::string_view name, bool shown) {
    GameObject& section = UiFactory::CreateFullScreen(root, name);
    ui::CanvasGroup& group = section.AddComponent<ui::CanvasGroup>();
    group.alpha = shown ? 1.0f : 0.0f;
    group.interactable = shown;
    group.blocksRaycasts = shown;
    return group;
}

// Both sections lie in the same place, with their video buttons at y -360, and only the first
// starts shown. The decline sits on the root, outside both, so it doesn't vanish with either.
Template BundleOffer() {
    return {"Damage Range Bundle", [](GameObject& root) {
                PopUp& popUp = Card(root, "POWER BUNDLE");
                BigSign(Picture(root, popUp), "star", "+3", Colours().hazardStripe);
                // Added before the buttons, as their lambdas capture it by reference.
                DamageDangeBundlePopUp& bundle = root.AddComponent<DamageDangeBundlePopUp>();
                ui::CanvasGroup& one = Section(root, "Section 1", true);
                Label(one.gameObject(), "Caption", "+3 Damage  +3 Range", 64.0f, {860.0f, 150.0f}, {0.0f, -170.0f});
                ui::Button& first = VideoButton(one.gameObject(), "GET ALL", -360.0f);
                first.onClick.Subscribe([&bundle] { bundle.OpenRewardedVideoBundle(); });
                ui::CanvasGroup& two = Section(root, "Section 2", false);
                Label(two.gameObject(), "Caption", "Double it!\n+3 Damage  +3 Range more", 60.0f, {860.0f, 170.0f},
                      {0.0f, -170.0f});
                ui::Button& second = VideoButton(two.gameObject(), "DOUBLE", -360.0f);
                second.onClick.Subscribe([&bundle] { bundle.OpenRewardedVideoBundleDoubleRewards(); });
                bundle.section1 = one;
                bundle.section2 = two;
                bundle.rewardedButton = first;
                bundle.rewardedButton2 = second;
                popUp.rewardedButton = first;
                popUp.loseItButton = Decline(root);
            }};
}

// The disc: six coloured wedges clockwise from the top, each with its reward's label.
void WheelDisc(GameObject& parent, FortuneWheel& wheel) {
    // Wedges and labels are children of the disc, so they turn with it; the rim, hub and pin hang
    // on the parent and stay still.
    constexpr float kDisc = 580.0f;
    constexpr float kCentreY = 70.0f;
    ui::Image& rim = UiFactory::CreateImage(parent, "Rim", "circle", {kDisc + 50.0f, kDisc + 50.0f}, Colours().wheelRim);
    rim.raycastTarget = false;
    Place(rim.gameObject(), {0.0f, kCentreY});
    GameObject& disc = UiFactory::CreateRect(parent, "Wheel", {kDisc, kDisc});
    Place(disc, {0.0f, kCentreY});
    wheel.wheel = disc.transform();
    const auto colours = Colours().WheelSegments();
    for (int k = 0; k < FortuneWheel::kSegments; ++k) {
        // Angles run clockwise from the top: with six segments of 60 degrees, wedge 1 covers 60 to
        // 120 and its label is centred at 90.
        const float clockwise = static_cast<float>(k) * FortuneWheel::kSegmentDegrees;
        ui::Image& wedge = UiFactory::CreateImage(disc, "Segment", "circle", {kDisc, kDisc}, colours[static_cast<size_t>(k)]);
        wedge.raycastTarget = false;
        wedge.type = ui::Image::Type::Filled;
        wedge.fillMethod = ui::Image::FillMethod::Radial360;
        wedge.fillOrigin = ui::Image::FillOrigin::Top;
        wedge.fillClockwise = true;
        wedge.fillAmount = 1.0f / static_cast<float>(FortuneWheel::kSegments);
        // Each wedge is a whole circle filled to one segment from the top, then turned into place.
        // Positive z turns counterclockwise, hence the minus: wedge 2 turns by -120 degrees.
        wedge.transform().SetLocalRotation(Quat(Vec3(0.0f, 0.0f, glm::radians(-clockwise))));
        const float centre = glm::radians(clockwise + FortuneWheel::kSegmentDegrees * 0.5f);
        const WheelReward* reward = FortuneWheel::RewardOf(k);
        // A notice such as "+1 Range!" becomes "+1" above "Range". Each notice must contain a
        // space: without one, find returns npos and replace throws std::out_of_range.
        std::string text = reward->notice;
        text.pop_back(); // the notice's "!"
        text.replace(text.find(' '), 1, "\n");
        // sin gives x and cos gives y because the angle starts at the top. Segment 0, centred at
        // 30 degrees, has its label near (96, 166), about 191 units out on a disc of radius 290.
        ui::Text& label = Label(disc, "Reward", text, 40.0f, {170.0f, 110.0f},
                                {std::sin(centre) * kDisc * 0.33f, std::cos(centre) * kDisc * 0.33f});
        label.SetWordWrap(false);
        label.SetAutoSize(true, 18.0f, 40.0f);
        // `centre` is already in radians, unlike `clockwise`. The turn points the label's top
        // outwards.
        label.transform().SetLocalRotation(Quat(Vec3(0.0f, 0.0f, -centre)));
        wheel.rewards[static_cast<size_t>(k)] = label.transform();
    }
    ui::Image& hub = UiFactory::CreateImage(parent, "Hub", "circle", {110.0f, 110.0f}, Colours().wheelPin);
    hub.raycastTarget = false;
    Place(hub.gameObject(), {0.0f, kCentreY});
    GameObject& pin = UiFactory::CreateRect(parent, "Pin", {90.0f, 110.0f});
    // 70 + 290 + 30 puts the pin's centre at y 390, just past the rim's top at 385, so the arrow
    // reaches over the disc's edge.
    Place(pin, {0.0f, kCentreY + kDisc * 0.5f + 30.0f});
    ui::Image& arrow = UiFactory::CreateImage(pin, "Arrow", "arrow", {110.0f, 110.0f}, Colours().wheelPin);
    arrow.raycastTarget = false;
    arrow.transform().SetLocalRotation(Quat(Vec3(0.0f, 0.0f, glm::radians(-90.0f)))); // points down at the wheel
    wheel.pin = pin.transform();
}

Template LuckySpinOffer() {
    return {"Lucky Spin", [](GameObject& root) {
                PopUp& popUp = Card(root, "LUCKY SPIN!");
                ui::CanvasGroup& spinSection = Section(root, "Wheel Section", true);
                FortuneWheel& wheel = spinSection.gameObject().AddComponent<FortuneWheel>();
                WheelDisc(spinSection.gameObject(), wheel);
                ui::Button& spin =
                    Button(spinSection.gameObject(), "Spin", "SPIN", {520.0f, 180.0f}, {0.0f, -360.0f}, Colours().buttonVideo);
                spin.onClick.Subscribe([&wheel] { wheel.RotateWheel(); });
                wheel.spinButton = spin;
                // The bundle section starts hidden. Its video button calls the same FortuneWheel
                // as the spin button, which is given this group below.
                ui::CanvasGroup& offer = Section(root, "Bundle Section", false);
                BigSign(UiFactory::CreateRect(offer.gameObject(), "Bundle", {560.0f, 420.0f}), "star", "+3",
                        Colours().gold);
                // GetChild(0) is the "Bundle" rect made just above, so nothing may be added to the
                // section before it.
                Place(offer.transform().GetChild(0).gameObject(), {0.0f, 150.0f});
                Label(offer.gameObject(), "Caption", "+1 Stickman  +1 Income  +1 Range", 56.0f, {880.0f, 150.0f},
                      {0.0f, -170.0f});
                ui::Button& video = VideoButton(offer.gameObject(), "GET ALL", -360.0f);
                video.onClick.Subscribe([&wheel] { wheel.OpenRewardedVideoBundle(); });
                wheel.offerSectionCanvasGroup = offer;
                wheel.rewardedButton = video;
                // The disc takes the picture's role, so whatever is done to weaponImage happens to
                // the wheel.
                popUp.weaponImage = wheel.wheel;
                popUp.rewardedButton = video;
                popUp.loseItButton = Decline(root);
            }};
}

// The dimmed layer every pop-up shows on; it holds the manager.
GameObject& Layer(Scene& scene) {
    // Starts invisible and lets touches through, so the level below can be played until an offer
    // opens. The group sits on the layer itself because the manager, added to the same object,
    // takes it from there.
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Pop Up Canvas", PopUpTemplates::kSortOrder);
    GameObject& layer = UiFactory::CreateFullScreen(canvas, "Pop Up Layer");
    layer.AddComponent<ui::Image>().color = Colours().popUpDim;
    ui::CanvasGroup& group = layer.AddComponent<ui::CanvasGroup>();
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    return layer;
}

} // namespace

// Counts the .json files directly in the folder, without entering subfolders. Names are not kept,
// so offers are numbered from 0 whatever the files are called; 120 files give 100 offers.
int PopUpTemplates::BonusLevelCount(const std::string& contentFolder) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::path(contentFolder) / "BonusLevelsData";
    // An empty contentFolder would leave a relative path, looked up in the working directory. With
    // the error code, a missing folder gives 0 instead of an exception.
    if (contentFolder.empty() || !std::filesystem::is_directory(folder, error)) return 0;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".json") ++count;
    return std::min(count, kMostBonusLevels);
}

PopUpManager& PopUpTemplates::Build(Scene& scene) {
    PopUpManager& m = Layer(scene).AddComponent<PopUpManager>();
    // A skin and a start gun for every weapon above the first.
    for (int k = 0; k + 1 < GunManager::kAllWeaponsCount; ++k) {
        // Entry k of both lists belongs to weapon k + 1, so the order of the pushes matters. With
        // 5 weapons, k runs from 0 to 3 and each list gets four entries.
        m.popUps.push_back(SkinOffer(k));
        m.startGunPopUps.push_back(StartGunOffer(k + 1));
    }
    const int bonusLevels = BonusLevelCount(Application::contentFolder());
    for (int i = 0; i < bonusLevels; ++i) m.levelPopUps.push_back(BonusLevelOffer(i));
    m.luckySpinPopUp = LuckySpinOffer();
    m.laserPopUp = LaserOffer();
    m.moneyMultiply = MoneyOffer();
    m.rangeDamageBundle = BundleOffer();
    m.multiplyBy2PopUp = BoostOffer(2);
    m.multiplyBy4PopUp = BoostOffer(4);
    return m;
}

} // namespace sf::game
