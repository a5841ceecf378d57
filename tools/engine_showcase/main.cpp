// The engine on its own, without the game: the showcase of every presentation feature, or with
// --engine the plain scene of a few primitives. Otherwise the game's flags and run loop:
//   engine_showcase [--engine] [--frames N --screenshot FILE ...]

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "tools/engine_showcase/EngineScene.h"
#include "tools/engine_showcase/ShowcaseScene.h"

namespace {

// main strips this flag out itself, so CommandLine::Parse does not see it.
constexpr std::string_view kPlainFlag = "--engine";

// These flags parse without error because the command line is the game's own. Using one gives a
// warning and the start goes on.
void WarnAboutGameFlags(const sf::AppOptions& options) {
    if (options.level || options.autoplay || !options.remoteConfigPath.empty())
        sf::Log::Warning("the engine showcase has no game: --level, --autoplay and --remote-config change nothing");
}

std::string StartShowcase(const sf::AppOptions& options) {
    WarnAboutGameFlags(options);
    // The scene is registered before its name is returned, so whoever receives the name can look
    // it up.
    sf::SceneManager::Register(std::string(sf::ShowcaseScene::kName), sf::ShowcaseScene::Build);
    return std::string(sf::ShowcaseScene::kName);
}

std::string StartEngineScene(const sf::AppOptions& options) {
    WarnAboutGameFlags(options);
    sf::SceneManager::Register(std::string(sf::EngineScene::kName), sf::EngineScene::Build);
    return std::string(sf::EngineScene::kName);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    // std::remove moves the other arguments forward in their order and returns the new end, which
    // differs from the old one only if the flag was there. So --engine --frames 3 leaves --frames
    // 3, and a repeated flag goes too. The comparison has to come before erase, which invalidates
    // the iterators.
    const auto plain = std::remove(args.begin(), args.end(), kPlainFlag);
    const bool engineScene = plain != args.end();
    args.erase(plain, args.end());
    const sf::CommandLineResult parsed = sf::CommandLine::Parse(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    if (parsed.options.help) {
        std::fputs(sf::CommandLine::Usage("engine_showcase").c_str(), stdout);
        std::printf("\nAnd its own: %s shows the plain engine scene instead of the showcase.\n", kPlainFlag.data());
        return 0;
    }
    // Declared before the app, so it is destroyed after it.
    sf::Engine engine;
    sf::App app(parsed.options);
    app.SetGame(engineScene ? StartEngineScene : StartShowcase);
    return app.Run();
}
