// The level designer: opens a level file (a missing one is a new level), edits it with the mouse
// and keys over the game's own templates, saves it through the exporter, play-tests it in the
// game.
//   stickforge-designer FILE [--game PROGRAM] [--window WxH --frames N --screenshot PNG ...]

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/platform/Application.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameIcons.h"
#include "game/core/Palette.h"
#include "tools/designer/DesignerScene.h"

namespace {

constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 800;

// The game beside the designer in an install or a build tree, else the installed one.
std::string FindGame() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        for (const char* relative : {"stickforge", "../app/stickforge"})
            if (const auto candidate = self.parent_path() / relative; std::filesystem::exists(candidate))
                return std::filesystem::canonical(candidate).string();
    return "/usr/bin/stickforge";
}

void Usage() {
    std::puts("Usage: stickforge-designer FILE [--game PROGRAM] [the game's window and run flags]\n"
              "Opens the level FILE (a file that does not exist is a new level) and writes it only on a save.");
}

} // namespace

int main(int argc, char** argv) {
    sf::designer::DesignerOptions designer;
    designer.gameProgram = FindGame();
    std::vector<std::string_view> rest;
    bool windowGiven = false;
    int first = 1;
    if (argc > 1 && !std::string_view(argv[1]).starts_with("--")) designer.levelPath = argv[first++];
    for (int i = first; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--game" && i + 1 < argc) designer.gameProgram = argv[++i];
        else if (arg == "--help") {
            Usage();
            return 0;
        } else {
            windowGiven = windowGiven || arg == "--window";
            rest.push_back(arg);
        }
    }
    if (designer.levelPath.empty()) {
        std::fputs("stickforge-designer: name the level FILE to open or create\n", stderr);
        return sf::CommandLine::kUsageError;
    }
    sf::CommandLineResult parsed = sf::CommandLine::Parse(rest);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    if (!windowGiven) {
        parsed.options.windowWidth = kDefaultWidth;
        parsed.options.windowHeight = kDefaultHeight;
    }
    designer.levelPath = std::filesystem::absolute(designer.levelPath).string();
    designer.gameFlags = {"--window", std::to_string(parsed.options.windowWidth / 2) + "x" +
                                          std::to_string(parsed.options.windowHeight)};
    sf::Engine engine;
    sf::App app(parsed.options);
    app.SetGame([designer](const sf::AppOptions&) {
        sf::game::Palette::Use(sf::game::Palette::Load(sf::Application::contentFolder()));
        sf::game::GameIcons::Register();
        sf::SceneManager::Register(sf::designer::DesignerScene::kName,
                                   [designer](sf::Scene& scene) { sf::designer::DesignerScene::Build(scene, designer); });
        return std::string(sf::designer::DesignerScene::kName);
    });
    return app.Run();
}
