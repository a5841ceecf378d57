/*
 * Holds the mix as constant tables and answers lookups in them. A cue leads to its clip, role,
 * volume and pitch range, and the role leads on to level, voice limit, spacing and music dip. A
 * clip asked for by name gets its role from a separate list. The role and cue tables are indexed
 * by enum value, so their rows must stay in the order of the enums.
 */
#include "game/core/SoundMix.h"

#include <array>

namespace sf::game {
namespace {

// Count works as the size because it stands last and the values run from 0 without gaps. A new
// enumerator needs a row at the same place in each table of its kind: a row missing at the end
// compiles and is filled with defaults.
constexpr auto kRoles = static_cast<std::size_t>(SoundRole::Count);
constexpr auto kCues = static_cast<std::size_t>(SoundCue::Count);

// Levels leave room for several sounds at once: the loudest pair of roles together stays well
// under full scale. Shots are the most frequent sound, so they sit lowest and two at a time: at
// twenty a second each one still ends before the next.
constexpr std::array<RoleMix, kRoles> kRoleMix{{
    {.gain = 0.32f, .voiceLimit = 2, .spacing = 0.03f, .dropWhenClose = true},             // Shot
    {.gain = 0.45f, .voiceLimit = 3, .spacing = 0.045f},                                   // Pickup
    {.gain = 0.55f, .voiceLimit = 2, .spacing = 0.06f, .dropWhenClose = true},             // Hit
    {.gain = 0.55f, .voiceLimit = 2},                                                      // Gate
    {.gain = 0.5f, .voiceLimit = 2, .spacing = 0.05f, .duckLevel = 0.55f, .duckSeconds = 0.4f}, // Progress
    {.gain = 0.45f, .voiceLimit = 4, .spacing = 0.04f},                                    // Reward
    {.gain = 0.45f, .voiceLimit = 2},                                                      // Interface
    {.gain = 0.65f, .voiceLimit = 1, .duckLevel = 0.2f, .duckSeconds = 1.2f},              // Outcome
}};

constexpr std::array<std::string_view, kRoles> kRoleNames{"shot",   "pickup",    "hit",    "gate",
                                                          "progress", "reward", "interface", "outcome"};

// Columns are clip, role, volume, lowest and highest pitch. One clip can serve several cues:
// "Coin" plays at 1.4 to 1.55 when picked up and at 0.95 to 1.12 when counted. Equal pitches, as
// for "Win", make every play sound the same.
constexpr std::array<CueDef, kCues> kCueDefs{{
    {"Coin", SoundRole::Pickup, 0.7f, 1.4f, 1.55f},
    {"Coin", SoundRole::Reward, 0.5f, 0.95f, 1.12f},
    {"Lost", SoundRole::Hit, 1.0f, 0.94f, 1.06f},
    {"GatePlus", SoundRole::Gate, 1.0f, 0.98f, 1.04f},
    {"GateMinus", SoundRole::Gate, 1.0f, 0.97f, 1.03f},
    {"Upgrade", SoundRole::Progress, 1.0f, 1.0f, 1.0f},
    {"Break", SoundRole::Hit, 0.9f, 0.85f, 1.15f},
    {"Throw", SoundRole::Pickup, 0.7f, 0.9f, 1.25f},
    {"Win", SoundRole::Outcome, 1.0f, 1.0f, 1.0f},
    {"Lose", SoundRole::Outcome, 1.0f, 1.0f, 1.0f},
    {"Tap", SoundRole::Interface, 1.0f, 0.95f, 1.08f},
    {"Tick", SoundRole::Interface, 0.9f, 1.0f, 1.0f},
    {"Tick", SoundRole::Interface, 1.0f, 1.5f, 1.5f},
}};

constexpr std::array<std::string_view, kCues> kCueNames{
    "coin",      "coin counted",    "stickmen lost", "gate plus", "gate minus", "weapon up",      "block break",
    "stickman thrown", "level won", "level lost",    "button tap", "revive tick", "revive last tick"};

struct ClipRole {
    std::string_view clip;
    SoundRole role;
};

constexpr ClipRole kClipRoles[] = {
    {"Pop", SoundRole::Reward},       {"Pop_2", SoundRole::Shot},       {"Pop_3", SoundRole::Pickup},
    {"Pop_5", SoundRole::Shot},       {"SkinBoxOpen", SoundRole::Reward}, {"Coins (3)", SoundRole::Reward},
    {"Special & Powerup (21)", SoundRole::Progress},
};

} // namespace

// The index is not checked, so Count must not be passed; the same holds for the cue and name
// lookups. The reference points into a constant table and stays valid for the whole run.
const RoleMix& SoundMix::Role(SoundRole role) noexcept { return kRoleMix[static_cast<std::size_t>(role)]; }

const CueDef& SoundMix::Cue(SoundCue cue) noexcept { return kCueDefs[static_cast<std::size_t>(cue)]; }

// Matches the whole name, case included: "Pop_3" is a Pickup. Cue clips are not searched, so
// "Coin" asked for by name falls through to Interface.
SoundRole SoundMix::RoleOfClip(std::string_view clip) noexcept {
    for (const ClipRole& c : kClipRoles)
        if (c.clip == clip) return c.role;
    return SoundRole::Interface;
}

std::string_view SoundMix::Name(SoundRole role) noexcept { return kRoleNames[static_cast<std::size_t>(role)]; }

std::string_view SoundMix::Name(SoundCue cue) noexcept { return kCueNames[static_cast<std::size_t>(cue)]; }

} // namespace sf::game
