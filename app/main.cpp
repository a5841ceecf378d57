// The game executable: parse the flags, run once, exit with the run's code.

#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixingAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameTunes.h"
#include "game/scenes/ControllerDemoScene.h"
#include "game/scenes/GameScenes.h"

namespace {

std::string StartGame(const sf::AppOptions& options) {
    sf::game::GameOptions game;
    game.remoteConfigPath = options.remoteConfigPath;
    game.level = options.level;
    game.autoplay = options.autoplay;
    game.playLevels = options.playLevels.value_or(1);
    game.botSkill = options.botSkill == "player" ? sf::game::BotSkill::Player : sf::game::BotSkill::Careful;
    game.bonusLevel = options.bonusLevel;
    game.demo = sf::game::ControllerDemoScene::FromName(options.demo);
    game.creative = options.creative;
    // Headless runs are for tests and bots: no sound device to open, and none of its noise. A
    // recording headless run mixes in play time; a windowed one records the device's own output.
    if (!options.recordAudioPath.empty() && options.headless)
        sf::AudioBackend::Install(std::make_unique<sf::MixingAudioDevice>(options.recordAudioPath));
    else if (!options.recordAudioPath.empty())
        sf::AudioBackend::Install(sf::AudioDevice::Open({.recordPath = options.recordAudioPath}));
    else if (options.headless)
        sf::AudioBackend::Install(std::make_unique<sf::NullAudioDevice>());
    return sf::game::GameScenes::Register(game);
}

sf::RunSummary Summarise() {
    const sf::game::GameReport report = sf::game::GameScenes::Report();
    sf::RunSummary summary;
    summary.state = report.state;
    summary.level = report.level;
    summary.stickmen = report.stickmen;
    summary.money = report.money;
    summary.balance = report.balance;
    summary.levelNotLoaded = report.levelNotLoaded;
    return summary;
}

} // namespace

int main(int argc, char** argv) {
    const sf::CommandLineResult parsed = sf::CommandLine::Parse(argc, argv);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    if (parsed.options.help) {
        std::fputs(sf::CommandLine::Usage().c_str(), stdout);
        return 0;
    }
    // The music renders while the window opens and the loading screens show.
    sf::game::GameTunes::Prepare();
    sf::Engine engine;
    sf::App app(parsed.options);
    app.SetGame(StartGame);
    app.SetSummary(Summarise);
    const int exitCode = app.Run();
    sf::game::GameScenes::Shutdown();
    return exitCode;
}
