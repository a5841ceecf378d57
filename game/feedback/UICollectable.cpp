/*
 * Shows the player's money in a corner of the HUD and flies coins into it. A collected coin
 * credits its amount when it lands, while the coins of a claim are only a show and add nothing.
 * Both kinds pass through NewCoin, AppendFlyHome and Land, and their callbacks hold the counter
 * through a Ref, because it may be gone before a coin arrives. Between flights the figure follows
 * the currency manager's events.
 */
#include "game/feedback/UICollectable.h"

#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/economy/CurrencyManager.h"
#include "game/feedback/FloatingText.h"
#include "game/feedback/UISuccessPanelCurrencyCount.h"

namespace sf::game {
namespace {

constexpr Vec2 kCounterSize{340.0f, 120.0f};
constexpr Vec2 kCounterPlace{-200.0f, -290.0f}; // under the level label
constexpr Vec2 kCounterPlaceOnSuccess{-190.0f, -470.0f}; // on screen, under the panel's headline
constexpr Vec2 kCoinSize{100.0f, 100.0f};
constexpr float kCoinPunch = 0.7f;

// A scene without a currency manager shows and collects nothing.
int SavedMoney() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    return currency ? currency->GetCurrencyCount() : 0;
}

int SavedAndCollectedMoney() {
    const CurrencyManager* currency = CurrencyManager::Instance();
    return currency ? currency->GetSumCurrencyCount() : 0;
}

Vec3 RandomOffset(float reach) {
    return {Random::Range(-reach, reach), Random::Range(-reach, reach), 0.0f};
}

} // namespace

UICollectable& UICollectable::Create(GameObject& canvas) {
    GameObject& area = ui::UiFactory::CreateRect(canvas, "Currency Count", kCounterSize);
    ui::RectTransform& rect = ui::RectTransform::Of(area);
    // Anchored to the top right corner of the canvas, which is why both counter places are
    // negative offsets; the one for the success panel lies 180 units lower.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetAnchoredPosition(kCounterPlace);
    ui::UiFactory::CreatePanel(area, "Back", kCounterSize, Color(0.0f, 0.0f, 0.0f, 0.35f))
        .GetComponent<ui::Image>()
        ->raycastTarget = false; // touches through the counter still start the level

    UICollectable& counter = area.AddComponent<UICollectable>();
    ui::Image& icon = ui::UiFactory::CreateImage(area, "Coin", "coin", kCoinSize);
    ui::RectTransform::Of(icon.gameObject()).SetAnchoredPosition({-kCounterSize.x / 2.0f + 70.0f, 0.0f});
    icon.raycastTarget = false;
    counter.coinIcon = icon;
    ui::Text& text = ui::UiFactory::CreateLabel(area, "Amount", "0", 68.0f, {220.0f, 110.0f});
    text.SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    ui::RectTransform::Of(text.gameObject()).SetAnchoredPosition({50.0f, 0.0f});
    text.Reserve(32);
    text.raycastTarget = false;
    counter.counterText = text;
    counter.line.reserve(32);
    return counter;
}

// A manager that does not exist yet at this point is not subscribed to later, so both have to be
// there before Start runs. The two currency handlers differ in the figure they show: saved money
// alone, or saved and collected together.
void UICollectable::Start() {
    ShowAmount(SavedMoney());
    if (GameManager* manager = GameManager::Instance())
        manager->OnSuccessPanelOpened.Subscribe([this] { RepositionCurrencyCountArea(); });
    if (CurrencyManager* currency = CurrencyManager::Instance()) {
        currency->OnCurrencyCountUpdated.Subscribe([this] { UpdateCurrencyText(); });
        currency->OnTemporaryCurrencyUpdated.Subscribe([this] { UpdateCurrencyTextTemporary(); });
    }
}

// The world point becomes screen pixels with its depth dropped; without a main camera the coin
// starts at the counter. It scatters for 0.15 to 0.25 s and flies home for 0.35 to 0.45 s, so the
// amount is credited 0.5 to 0.7 s after the call.
void UICollectable::Launch(const Vec3& worldPos, int collectedAmount) {
    const Camera* camera = Camera::main();
    const Vec3 start = camera ? camera->WorldToScreenPoint(worldPos) : transform().position();
    ui::Image& coin = NewCoin(CoinHost(), Vec3(start.x, start.y, 0.0f));
    const Sequence flight = Tweens::CreateSequence(scene());
    flight.SetTarget(coin);
    flight.Append(Tweens::LocalMove(coin.transform(), RandomOffset(100.0f), Random::Range(0.15f, 0.25f))
                      .SetRelative()
                      .SetEase(Ease::OutQuad));
    AppendFlyHome(flight, coin, Random::Range(0.35f, 0.45f));
    // On the sequence's completion: a callback appended at its very end can be skipped.
    flight.OnComplete([self = Ref<UICollectable>(*this), &coin, collectedAmount] {
        if (CurrencyManager* currency = CurrencyManager::Instance())
            currency->AddTemporaryCurrency(collectedAmount); // on landing, not before
        // The amount is credited by now, even if the counter has gone meanwhile. The redraw has to
        // follow the credit, or the figure would lack this coin.
        Land(self.Get(), coin);
        if (UICollectable* counter = self.Get()) counter->ShowAmount(SavedAndCollectedMoney());
    });
}

// Each coin waits up to 0.35 s, scatters for 0.4 to 0.9 s and flies for 0.5 to 1 s, so the
// landings spread from 0.9 to 2.25 s after the call. They start at the success panel's currency
// count, or at the coin host when there is none.
void UICollectable::LaunchClaimMoneyAnimation() {
    const UISuccessPanelCurrencyCount* display = UISuccessPanelCurrencyCount::Instance();
    Haptics::Success();
    GameObject& host = CoinHost();
    const Vec3 start = display ? display->transform().position() : host.transform().position();
    for (int i = 0; i < kClaimCoinCount; ++i) {
        ui::Image& coin = NewCoin(host, start);
        const Sequence burst = Tweens::CreateSequence(scene());
        burst.SetTarget(coin);
        burst.AppendInterval(Random::Range(0.0f, 0.35f))
            .Append(Tweens::LocalMove(coin.transform(), RandomOffset(195.0f), Random::Range(0.4f, 0.9f))
                        .SetRelative()
                        .SetEase(Ease::OutQuad));
        AppendFlyHome(burst, coin, Random::Range(0.5f, 1.0f));
        burst.OnComplete([self = Ref<UICollectable>(*this), &coin] {
            Haptics::Soft();
            Land(self.Get(), coin);
        });
    }
}

void UICollectable::UpdateCurrencyText() {
    PunchCounter();
    ShowAmount(SavedMoney());
}

void UICollectable::UpdateCurrencyTextTemporary() {
    PunchCounter();
    ShowAmount(SavedAndCollectedMoney());
}

// The slide is targeted at the component, not its transform. PunchCounter completes the tweens of
// the transform, so a punch during the slide does not make the counter jump to its end.
void UICollectable::RepositionCurrencyCountArea() {
    ui::RectTransform& rect = ui::RectTransform::Of(gameObject());
    Tweens::To(
        *this, [&rect] { return rect.anchoredPosition(); }, [&rect](Vec2 p) { rect.SetAnchoredPosition(p); },
        kCounterPlaceOnSuccess, 0.33f);
}

// Coins hang under the full-screen text host, or else under the counter's parent, so that the
// punches and the slide of the counter do not carry them along. The counter holds them itself only
// when it has no parent.
GameObject& UICollectable::CoinHost() const {
    if (FloatingText* host = FloatingText::Instance()) return host->gameObject();
    Transform* parent = transform().parent();
    return parent ? parent->gameObject() : gameObject();
}

ui::Image& UICollectable::NewCoin(GameObject& host, const Vec3& worldPixels) const {
    ui::Image& coin = ui::UiFactory::CreateImage(host, "Flying Coin", "coin", kCoinSize);
    coin.raycastTarget = false;
    coin.transform().SetPosition(worldPixels);
    return coin;
}

// The goal is read once, when the flight is built; a counter that moves later does not redirect
// the coin. The punch is joined to the move and lasts as long.
void UICollectable::AppendFlyHome(const Sequence& flight, ui::Image& coin, float duration) const {
    const ui::Image* icon = coinIcon.Get();
    const Vec3 home = icon ? icon->transform().position() : transform().position();
    flight.Append(Tweens::Move(coin.transform(), home, duration).SetEase(Ease::InQuad))
        .Join(Tweens::PunchScale(coin.transform(), Vec3(kCoinPunch), duration, 0.0f));
}

// Accepts a null counter, so the coin is removed even when there is no icon left to bounce. Coins
// may land in quick succession: completing the running tween and setting 1.35 outright starts each
// bounce from the same size instead of adding to the last.
void UICollectable::Land(UICollectable* counter, ui::Image& coin) {
    coin.scene().Destroy(coin.gameObject());
    ui::Image* icon = counter ? counter->coinIcon.Get() : nullptr;
    if (!icon) return;
    Tweens::Complete(icon->transform());
    icon->transform().SetLocalScale(Vec3(1.35f));
    Tweens::Scale(icon->transform(), 1.0f, 0.2f);
}

// One string serves each update, with the capacity reserved in Create; assigning the prefix first
// drops the previous amount.
void UICollectable::ShowAmount(int amount) {
    ui::Text* text = counterText.Get();
    if (!text) return;
    line.assign(textPrefix);
    line += Extentions::ToStringShortenedNumber(amount, "0.0");
    text->SetText(line);
}

// Finishes a punch still under way, so that the next one starts from the resting scale and rapid
// updates do not leave the counter enlarged.
void UICollectable::PunchCounter() {
    Tweens::Complete(transform());
    Tweens::PunchScale(transform(), Vec3(0.15f), 0.3f, 0.0f);
}

ui::Text* UICollectable::goldText() const {
    return counterText.Get();
}

ui::Image* UICollectable::goldImage() const {
    return coinIcon.Get();
}

} // namespace sf::game
