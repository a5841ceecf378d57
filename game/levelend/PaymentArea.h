#pragma once
// A money drop-off on the road: while the player stands in it, money leaves the savings in
// twentieths of the price and flies into the area; when the last of the price has landed the
// area shrinks away and unlocks its field. No level places it.

#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "game/core/Interractable.h"

namespace sf::ui {
class Image;
class Text;
} // namespace sf::ui

namespace sf::game {

class UnlockableField;

class PaymentArea : public Interractable {
public:
    static constexpr float kDepositInterval = 0.07f; // least seconds between deposits
    static constexpr int kDepositsPerPrice = 20;

    int _price = 0;                          // > 0; an area of no price takes nothing
    Ref<ui::Image> _fillImage;               // fill amount: the share of the price arrived
    Ref<ui::Text> _moneyText;                // "$" and what is left to arrive
    Ref<UnlockableField> _unlockableField;   // the first under the area's parent, found at start
    int _moneyAmountLeftToUnlock = 0;        // not yet arrived
    int _actualMoneyAmountLeft = 0;          // not yet sent
    float _lastDepositTime = -1.0f;          // play time of the last deposit, seconds
    Template _moneyObject;                   // a flying money piece

    void Start() override;
    // One deposit, when the last one is long enough ago and money is left to send and to pay.
    void Interract(Transform& interractor) override;
    // Standing in the area keeps paying.
    void InterractStay(Transform& interractor) override { Interract(interractor); }

private:
    void Fly(int deposit);
    void Book(int deposit);
    void ShowLeft(int amount);
};

} // namespace sf::game
