/*
 * Takes a price out of the player's currency in small deposits and unlocks a field when the last
 * one has arrived. What is left is kept twice: Interract lowers _actualMoneyAmountLeft as money is
 * sent, Book lowers _moneyAmountLeftToUnlock as it lands, and the gap between them is the money in
 * the air. The first stops further deposits, the second drives the label, the fill and the
 * unlocking.
 */
#include "game/levelend/PaymentArea.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AudioManager.h"
#include "game/core/Extentions.h"
#include "game/core/Haptics.h"
#include "game/economy/CurrencyManager.h"
#include "game/objects/UnlockableField.h"
#include "game/player/Player.h"

namespace sf::game {

void PaymentArea::Start() {
    _moneyAmountLeftToUnlock = _actualMoneyAmountLeft = std::max(0, _price);
    ShowLeft(_price);
    const Transform* parent = transform().parent();
    if (UnlockableField* field = parent ? parent->gameObject().GetComponentInChildren<UnlockableField>(true) : nullptr)
        _unlockableField = *field;
}

void PaymentArea::ShowLeft(int amount) {
    if (ui::Text* text = _moneyText.Get()) text->SetText("$" + Extentions::ToStringShortenedNumber(amount));
}

void PaymentArea::Interract(Transform& /*interractor*/) {
    CurrencyManager* currency = CurrencyManager::Instance();
    const float now = Time::time();
    // A negative _lastDepositTime means no deposit yet, so the first one never waits. The tests on
    // both amounts also keep the upper bounds of the clamps below at 1 or more.
    if (!currency || (_lastDepositTime >= 0.0f && now - _lastDepositTime < kDepositInterval) ||
        _actualMoneyAmountLeft <= 0 || currency->GetCurrencyCount() <= 0)
        return;
    _lastDepositTime = now;
    // A price of 500 gives deposits of 25; a price of 10 divides to 0 and is raised to 1. The last
    // deposit shrinks to what is left, so the deposits add up to the price exactly.
    int deposit = std::clamp(_price / kDepositsPerPrice, 1, _actualMoneyAmountLeft);
    deposit = std::clamp(deposit, 1, currency->GetCurrencyCount());
    _actualMoneyAmountLeft -= deposit;
    if (AudioManager* audio = AudioManager::Instance())
        audio->Play("Pop", 0.0f, 0.4f,
                    0.8f + static_cast<float>(_price - _actualMoneyAmountLeft) / static_cast<float>(_price));
    Haptics::Light();
    currency->AddCurrencyCount(-deposit);
    Fly(deposit);
}

void PaymentArea::Fly(int deposit) {
    const Player* player = Player::Instance();
    // With no piece to fly or no player to fly it from, the deposit counts at once, as its money
    // has already been taken.
    if (!_moneyObject.IsValid() || !player) {
        Book(deposit);
        return;
    }
    GameObject& piece = scene().Instantiate(_moneyObject, player->transform().position(),
                                            EulerToQuat({-90.0f, Random::Range(0.0f, 360.0f), 0.0f}));
    Transform& t = piece.transform();
    t.SetLocalScale(Vec3(0.0f));
    Tweens::Scale(t, 1.0f, 0.3f).SetEase(Ease::Linear);
    Tweens::Rotate(t, {-90.0f, 0.0f, 0.0f}, 0.65f).SetEase(Ease::Linear);
    // The area and the piece may each be gone before the flight of 0.65 s ends, so both are held
    // by Ref and looked up again on landing.
    Ref<PaymentArea> self = *this;
    Ref<GameObject> flying = piece;
    Tweens::Jump(t, transform().position(), 3.5f, 1, 0.65f).SetEase(Ease::Linear).OnComplete([self, flying, deposit] {
        if (GameObject* landed = flying.Get()) landed->scene().Destroy(*landed);
        if (PaymentArea* area = self.Get()) area->Book(deposit);
    });
}

void PaymentArea::Book(int deposit) {
    _moneyAmountLeftToUnlock -= deposit;
    ShowLeft(_moneyAmountLeftToUnlock);
    if (ui::Image* fill = _fillImage.Get())
        fill->fillAmount = static_cast<float>(_price - _moneyAmountLeftToUnlock) / static_cast<float>(_price);
    if (_moneyAmountLeftToUnlock > 0) return;
    Tweens::Scale(transform(), 0.0f, 0.3f).SetEase(Ease::InSine);
    if (UnlockableField* field = _unlockableField.Get()) field->Unlock();
}

} // namespace sf::game
