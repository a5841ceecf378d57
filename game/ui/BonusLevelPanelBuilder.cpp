/*
 * Builds the button that opens the bonus panel, the hidden panel itself and its rows, and wires
 * their taps. Every row gets a selector and three looks, all created inactive; one appears when
 * the manager's Init hands the selector its state. Taps on a look go to the selector through a
 * Ref, while the open and close buttons hold a plain reference to the UIManager, which must
 * therefore outlive them.
 */
#include "game/ui/BonusLevelPanelBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Palette.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/BonusLevelManager.h"
#include "game/ui/BonusLevelSelector.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UIManager.h"

#include <string>

namespace sf::game {
namespace {

using ui::UiFactory;

constexpr Vec2 kLookSize{820.0f, 210.0f};
// Row i is placed at y = 460 - 250 * i, so five rows run from 460 down to -540. The step is 40
// more than the height of a look, which leaves a gap of 40 between rows. More rows would run into
// the close button at -760.
constexpr float kFirstRowY = 460.0f;
constexpr float kRowStep = 250.0f;

using PanelWidgets::Place;
using PanelWidgets::SoundTaps;

ui::Text& Label(GameObject& parent, std::string_view text, float size, Vec2 box, Vec2 at) {
    return PanelWidgets::Label(parent, "Label", text, size, box, at);
}

void Icon(GameObject& parent, std::string_view sprite, Vec2 at, const Color& color = Colors::white) {
    ui::Image& icon = UiFactory::CreateImage(parent, "Icon", sprite, {120.0f, 120.0f}, color);
    // The icon lies on top of a button and must leave the taps to it.
    icon.raycastTarget = false;
    Place(icon.gameObject(), at);
}

// One look of a button: its own tap target, hidden until the selector shows it.
ui::Button& Look(GameObject& host, std::string_view name, const Color& color, std::string_view sprite,
                 std::string_view title, std::string_view caption) {
    ui::Button& look = UiFactory::CreateButton(host, name, "", kLookSize, color);
    SoundTaps(look);
    GameObject& o = look.gameObject();
    Icon(o, sprite, {-320.0f, 0.0f});
    ui::Text& head = Label(o, title, 72.0f, {560.0f, 100.0f}, {60.0f, 35.0f});
    // Title and caption boxes are both 560 wide at x = 60, so left alignment gives the two lines a
    // common edge beside the icon.
    head.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    ui::Text& sub = Label(o, caption, 48.0f, {560.0f, 80.0f}, {60.0f, -50.0f});
    sub.SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    o.SetActive(false);
    return look;
}

// Two numberings meet here: the row position and the threshold use the 0-based index, while the
// object name, the title and the selector use the 1-based level. Index 2 gives "BONUS 3" and, as 5
// * 3 = 15 must be exceeded, "Reach level 16".
void BonusButton(GameObject& panel, int index) {
    const int level = index + 1;
    GameObject& host = UiFactory::CreateRect(panel, "Bonus Level " + std::to_string(level), kLookSize);
    Place(host, {0.0f, kFirstRowY - kRowStep * static_cast<float>(index)});
    BonusLevelSelector& selector = host.AddComponent<BonusLevelSelector>();
    selector.bonusLevelIndex = level;
    const Palette& colours = Palette::Current();
    const std::string title = "BONUS " + std::to_string(level);
    const std::string waits =
        "Reach level " + std::to_string(BonusLevelPanelBuilder::UnlockLevel(index, RemoteConfigManager::SkipToShotgun()));
    ui::Button& locked = Look(host, "Locked", colours.buttonQuiet, "lock", title, waits);
    // A locked look takes no taps, which is why it gets no click handler below.
    locked.interactable = false;
    ui::Button& video = Look(host, "Unlockable", colours.buttonVideo, "video", title, "Watch to play");
    ui::Button& play = Look(host, "Unlocked", colours.buttonAction, "play", title, "Play now");
    // The handlers hold a Ref, so a tap that arrives after the selector is gone does nothing.
    const Ref<BonusLevelSelector> ref(selector);
    video.onClick.Subscribe([ref] {
        if (BonusLevelSelector* s = ref.Get()) s->OpenRewardedBonusLevelVideo();
    });
    play.onClick.Subscribe([ref] {
        if (BonusLevelSelector* s = ref.Get()) s->PlayBonusLevel();
    });
    // The order must follow the numeric values of BonusLevelButtonState, because the selector uses
    // the state as an index into this array.
    selector.buttonObjects = {locked.gameObject(), video.gameObject(), play.gameObject()};
}

void OpenButton(GameObject& canvas, UIManager& m) {
    ui::Button& open = UiFactory::CreateButton(canvas, "Bonus Levels", "", {170.0f, 170.0f}, Palette::Current().buttonVideo);
    SoundTaps(open);
    ui::RectTransform& rect = ui::RectTransform::Of(open.gameObject());
    // Both anchors are the top left corner, so the position below counts from there: 130 to the
    // right and 520 down.
    rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect.SetAnchoredPosition({130.0f, -520.0f}); // under the shop button
    Icon(open.gameObject(), "play", {0.0f, 0.0f});
    Label(open.gameObject(), "BONUS", 40.0f, {170.0f, 60.0f}, {0.0f, -115.0f});
    m.bonusLevelButtonTransform = open.transform();
    open.onClick.Subscribe([&m] { m.OpenBonusLevelsPanel(); });
}

} // namespace

// Counts up from level 1 until the manager's own test passes, so the level shown on a locked
// button follows any change to the thresholds. Button 0 gives 6, or 10 with the shotgun skip;
// button 4 gives 26. The loop ends because every button passes at some level.
int BonusLevelPanelBuilder::UnlockLevel(int index, bool skipToShotgun) {
    int level = 1;
    while (!BonusLevelManager::PassesThreshold(index, level, skipToShotgun)) ++level;
    return level;
}

void BonusLevelPanelBuilder::Build(GameObject& startScreenCanvas, UIManager& m) {
    OpenButton(startScreenCanvas, m);
    GameObject& panel = UiFactory::CreateFullScreen(startScreenCanvas, "Bonus Levels Panel");
    panel.AddComponent<ui::Image>().color = Palette::Current().panelShade;
    ui::CanvasGroup& group = panel.AddComponent<ui::CanvasGroup>();
    // The panel is hidden through its group and isn't deactivated: it is transparent and lets taps
    // through to the start screen beneath.
    group.alpha = 0.0f;
    group.interactable = false;
    group.blocksRaycasts = false;
    m.bonuslevelsCanvasGroup = group;
    Label(panel, "BONUS LEVELS", 110.0f, {1000.0f, 160.0f}, {0.0f, 720.0f}).color = Palette::Current().gold;
    // The manager must sit on the panel because it looks for the selectors among its own children.
    // The rows are created in index order, which is the order it matches states by.
    panel.AddComponent<BonusLevelManager>();
    for (int i = 0; i < kButtons; ++i) BonusButton(panel, i);
    ui::Button& close = UiFactory::CreateButton(panel, "Close", "CLOSE", {480.0f, 150.0f}, Palette::Current().buttonQuiet);
    SoundTaps(close);
    Place(close.gameObject(), {0.0f, -760.0f});
    close.onClick.Subscribe([&m] { m.CloseBonusLevelsPanel(); });
}

} // namespace sf::game
