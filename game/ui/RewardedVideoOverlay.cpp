/*
 * Plays a timed overlay in place of a video and reports one result for each showing to
 * QMAdvertisementManager. Play starts the clock, Update drains it in real time, and End hides the
 * screen and reports Finished or Skipped. A remaining time above zero is the only sign that a
 * video is showing, and the other methods test it before they report.
 */
#include "game/ui/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace sf::game {

RewardedVideoOverlay& RewardedVideoOverlay::Create(Scene& scene) {
    using ui::UiFactory;
    GameObject& canvas = UiFactory::CreateCanvas(scene, "Rewarded Video Canvas", 200);
    RewardedVideoOverlay& overlay = canvas.AddComponent<RewardedVideoOverlay>();

    GameObject& screen = UiFactory::CreateFullScreen(canvas, "Video");
    screen.AddComponent<ui::Image>().color = Color(0.03f, 0.04f, 0.1f, 0.96f);
    overlay.screen = screen;
    ui::RectTransform::Of(UiFactory::CreateLabel(screen, "Title", "REWARDED VIDEO", 84.0f).gameObject())
        .SetAnchoredPosition({0.0f, 420.0f});
    ui::RectTransform::Of(UiFactory::CreateLabel(screen, "Hint", "Your reward arrives when the video ends", 40.0f).gameObject())
        .SetAnchoredPosition({0.0f, 300.0f});

    ui::Image& track = UiFactory::CreateImage(screen, "Ring Track", "ring", {360.0f, 360.0f}, Color(1, 1, 1, 0.15f));
    ui::Image& ring = UiFactory::CreateImage(track.gameObject(), "Ring", "ring", {360.0f, 360.0f}, Color(1.0f, 0.8f, 0.2f, 1.0f));
    ring.type = ui::Image::Type::Filled;
    ring.fillMethod = ui::Image::FillMethod::Radial360;
    ring.fillOrigin = ui::Image::FillOrigin::Top;
    overlay.ring = ring;
    overlay.countdown = UiFactory::CreateLabel(track.gameObject(), "Seconds", "5", 150.0f, {300.0f, 200.0f});

    ui::Button& close = UiFactory::CreateButton(screen, "Close", "X", {140.0f, 140.0f}, Color(0.85f, 0.2f, 0.25f, 1.0f));
    ui::RectTransform& closeRect = ui::RectTransform::Of(close.gameObject());
    closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    closeRect.SetAnchoredPosition({-110.0f, -110.0f});
    close.onClick.Subscribe([&overlay] { overlay.Close(); });

    // Only the child is switched off. The component sits on the canvas, which stays active, so
    // Update keeps being called and returns early while nothing plays.
    screen.SetActive(false);
    SceneManager::DontDestroyOnLoad(canvas);
    QMAdvertisementManager::Instance().SetPlayer(&overlay);
    return overlay;
}

void RewardedVideoOverlay::Play(float seconds) {
    // The minimum keeps isShowing true after a request for 0 seconds and keeps Update from
    // dividing by zero.
    length = std::max(seconds, 0.01f);
    remaining = length;
    if (screen) screen->SetActive(true);
    // Draws the first ring and number at once, and already takes one frame off: 5 seconds with a
    // 0.02 second frame leaves 4.98, a ring of 0.996 and the number 5. A video shorter than that
    // frame reports Finished before Play returns.
    Update();
}

void RewardedVideoOverlay::Close() {
    if (isShowing()) End(QMRewardedAdResult::Skipped);
}

void RewardedVideoOverlay::Update() {
    if (!isShowing()) return;
    remaining -= Time::unscaledDeltaTime();
    if (remaining <= 0.0f) {
        End(QMRewardedAdResult::Finished);
        return;
    }
    if (ui::Image* image = ring.Get()) image->fillAmount = remaining / length;
    if (ui::Text* text = countdown.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(remaining))));
}

void RewardedVideoOverlay::End(QMRewardedAdResult result) {
    // Cleared before the result goes out, so a Close or Update that follows finds nothing showing
    // and can't report again. Finish comes last, so nothing here overwrites a video started from
    // within it.
    remaining = 0.0f;
    if (screen) screen->SetActive(false);
    QMAdvertisementManager::Instance().Finish(result);
}

void RewardedVideoOverlay::OnDestroy() {
    QMAdvertisementManager& sdk = QMAdvertisementManager::Instance();
    if (isShowing()) sdk.Finish(QMRewardedAdResult::Failed); // one result even for a video cut short
    // The manager holds a plain pointer to this overlay, so it is cleared before the object goes,
    // but after the result has been reported.
    sdk.SetPlayer(nullptr);
}

} // namespace sf::game
