/*
 * Each switch is stored as the integer 1 or 0, and the getters' fallback of 1 makes an unset key
 * on.
 */
#include "game/core/DataManager.h"

#include "engine/prefs/Prefs.h"

namespace sf::game {

void DataManager::SetAudio(bool on) { Prefs::SetInt("Audio", on ? 1 : 0); }

bool DataManager::GetAudio() { return Prefs::GetInt("Audio", 1) == 1; }

void DataManager::SetVibration(bool on) { Prefs::SetInt("Vibration", on ? 1 : 0); }

bool DataManager::GetVibration() { return Prefs::GetInt("Vibration", 1) == 1; }

} // namespace sf::game
