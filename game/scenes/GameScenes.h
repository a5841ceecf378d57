#pragma once
// The scenes of the game and the services they need, registered with the scene manager:
// the first loading scene, "Loader", the game scene ("Game", also "game") and "Shop".

#include <optional>
#include <string>

#include "game/bot/BotSkill.h"
#include "game/scenes/ControllerDemoScene.h"

namespace sf::game {

struct GameOptions {
    std::string remoteConfigPath; // empty: remote_config.json in the config folder
    std::string configFolder;     // empty: $XDG_CONFIG_HOME/stickforge, else ~/.config/stickforge
    std::optional<int> level;     // play this level file first (stored as the current level)
    bool autoplay = false;        // a bot steers and taps
    int playLevels = 1;           // levels the bot plays in a row before the run ends, >= 1
    BotSkill botSkill = BotSkill::Careful;
    std::optional<int> bonusLevel; // play this bonus level file first, as its button would start it
    std::optional<ControllerDemo> demo; // start in this controller demo instead of the game
    bool creative = false;              // every game scene carries the creative panel
};

// What the run's summary line reports.
struct GameReport {
    std::string state = "none"; // the game state's name, "none" outside the game scene
    int level = 0;              // the level file being played
    int stickmen = 0;           // on the gun
    long long money = 0;        // collected in this level
    long long balance = 0;      // stored money
    bool levelNotLoaded = false; // the level manager could not build the level file
};

class GameScenes {
public:
    static constexpr const char* kFirstScene = "Loading";

    // Connects the services to files in the data and config folders, registers the scenes and
    // returns the name of the first one.
    static std::string Register(const GameOptions& options);
    // Drops the service files (flushing what is queued): the end of the run.
    static void Shutdown();

    [[nodiscard]] static std::string DefaultConfigFolder();
    [[nodiscard]] static GameReport Report();
};

} // namespace sf::game
