// The game executable: parse the flags, run once, exit with the run's code.

#include <cstdio>
#include <future>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/MixingAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/runtime/Engine.h"
#include "game/core/GameClips.h"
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

// The music and the sound clips render on threads of their own before anything plays them; the
// first pickup would otherwise wait for every clip.
std::future<void> PrepareSounds() {
    sf::game::GameTunes::Prepare();
    return std::async(std::launch::async, [] { (void)sf::game::GameClips::Clips(); });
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
    // A window's video start forks a helper, and a thread busy beside that fork can leave the
    // helper stuck, so a windowed run starts the sounds with the warm-up, once the video is up.
    std::future<void> clips;
    if (parsed.options.headless) clips = PrepareSounds();
    sf::Engine engine;
    sf::App app(parsed.options);
    app.SetGame(StartGame);
    app.SetSummary(Summarise);
    app.SetWarmUp([&clips] {
        clips = PrepareSounds();
        sf::game::GameScenes::PrepareFirstScreens();
    });
    const int exitCode = app.Run();
    sf::game::GameScenes::Shutdown();
    return exitCode;
}
