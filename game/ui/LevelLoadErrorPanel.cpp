/*
 * Puts up a message box on a canvas of its own and sends its two buttons to the scene controller.
 * Show builds the whole tree in one call, and the taps come back later through Retry and Skip.
 */
#include "game/ui/LevelLoadErrorPanel.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/SceneController.h"

namespace sf::game {

LevelLoadErrorPanel& LevelLoadErrorPanel::Show(Scene& scene, const std::string& detail) {
    using ui::UiFactory;
    // Order 100 is over the HUD (10) and the level panels (5), but under the notices (140) and the
    // scene transition (150).
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Level Error Canvas", 100);
    // The component sits on the canvas that also holds the buttons, because their handlers keep a
    // reference to it.
    LevelLoadErrorPanel& panel = canvas.AddComponent<LevelLoadErrorPanel>();
    panel.errorDetail = detail;

    GameObject& shade = UiFactory::CreateFullScreen(canvas, "Shade");
    shade.AddComponent<ui::Image>().color = Color(0.02f, 0.03f, 0.08f, 0.85f);
    GameObject& box = UiFactory::CreatePanel(canvas, "Panel", {940.0f, 900.0f}, Color(0.13f, 0.16f, 0.3f, 1.0f));
    // Heights are offsets from the middle of the box, positive upwards.
    auto place = [](GameObject& o, float y) { ui::RectTransform::Of(o).SetAnchoredPosition({0.0f, y}); };

    ui::Text& title = UiFactory::CreateLabel(box, "Title", "LEVEL COULD NOT LOAD", 72.0f, {860.0f, 120.0f});
    title.SetWordWrap(false);
    title.SetAutoSize(true, 36.0f, 72.0f);
    place(title.gameObject(), 320.0f);
    ui::Text& message = UiFactory::CreateLabel(box, "Message", "Its level file is missing or damaged.\nYour progress is safe.",
                                               46.0f, {860.0f, 150.0f});
    place(message.gameObject(), 170.0f);
    ui::Text& where = UiFactory::CreateLabel(box, "Detail", detail, 30.0f, {860.0f, 200.0f});
    where.SetWordWrap(true);
    where.color = Color(1.0f, 0.85f, 0.5f, 1.0f);
    place(where.gameObject(), -10.0f);

    // The buttons are 400 wide and centred at -210 and 210, which leaves a gap of 20 between them.
    ui::Button& retry = UiFactory::CreateButton(box, "Retry", "RETRY", {400.0f, 150.0f});
    ui::RectTransform::Of(retry.gameObject()).SetAnchoredPosition({-210.0f, -300.0f});
    retry.onClick.Subscribe([&panel] { panel.Retry(); });
    ui::Button& skip = UiFactory::CreateButton(box, "Next", "NEXT LEVEL", {400.0f, 150.0f}, Color(0.3f, 0.78f, 0.35f, 1.0f));
    ui::RectTransform::Of(skip.gameObject()).SetAnchoredPosition({210.0f, -300.0f});
    skip.onClick.Subscribe([&panel] { panel.Skip(); });
    return panel;
}

void LevelLoadErrorPanel::Retry() {
    // Without a scene controller the tap does nothing and the panel stays up.
    if (SceneController* controller = SceneController::Instance()) controller->RetryScene();
}

void LevelLoadErrorPanel::Skip() {
    if (SceneController* controller = SceneController::Instance()) controller->NextScene(0.0f);
}

} // namespace sf::game
