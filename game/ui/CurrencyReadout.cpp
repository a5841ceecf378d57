/*
 * Reads the balance from the stored preferences and keeps the level's pool and factor in two
 * variables shared by all callers; nothing here stores them.
 */
#include "game/ui/CurrencyReadout.h"

#include "engine/prefs/Prefs.h"
#include "game/core/GameManager.h"

namespace sf::game {
namespace {

int collected = 0;
float multiplier = 1.0f;

} // namespace

int CurrencyReadout::Saved() {
    return Prefs::GetInt("CurrencyCount");
}

int CurrencyReadout::Collected() {
    return collected;
}

float CurrencyReadout::Multiplier() {
    return multiplier;
}

void CurrencyReadout::SetMultiplier(float factor) {
    multiplier = factor;
}

// The pool grows before the event is raised, so listeners already read the new sum.
void CurrencyReadout::AddCollected(int amount) {
    collected += amount;
    if (GameManager* manager = GameManager::Instance()) manager->OnTemporaryCurrencyCollected.Raise();
}

void CurrencyReadout::ResetCollected() {
    collected = 0;
    multiplier = 1.0f;
}

} // namespace sf::game
