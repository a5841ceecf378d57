/*
 * Prepares the services and registers the scene builders once at the start of a run, sums the run
 * up on request, and lets go of the service files at its end. Register loads settings and palette
 * and attaches the sinks before it names any scene; the builders it hands over run later, when the
 * scene manager opens their scene. Report reads whichever managers exist at that moment and
 * otherwise keeps defaults or stored values. The bot session is the one piece of state here that
 * outlasts a scene.
 */
#include "game/scenes/GameScenes.h"

#include "game/core/LevelManager.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/AutoPlaySession.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/core/GameIcons.h"
#include "game/core/Palette.h"
#include "game/core/SceneController.h"
#include "game/creative/CreativePanel.h"
#include "game/economy/CurrencyManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/LoadingScenes.h"
#include "game/scenes/ShopScene.h"
#include "game/services/AppAnalytics.h"
#include "game/services/Attribution.h"
#include "game/services/JsonLinesSink.h"
#include "game/services/Pelmora.h"
#include "game/services/PelmoraSettings.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/templates/RunnerTemplate.h"
#include "game/ui/BonusLevelSelector.h"
#include "game/ui/SettingsPanel.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {
namespace {

// Gives null when there is no data folder. The null goes straight into SetSink, which is why
// Shutdown checks each sink before flushing it.
std::shared_ptr<ServiceSink> FileSink(const std::string& name) {
    const std::string& folder = Application::dataFolder();
    if (folder.empty()) return nullptr;
    return std::make_shared<JsonLinesSink>(folder + "/" + name);
}

// The run's levels for the bot, carried from scene to scene.
AutoPlaySession& BotSession() {
    // Made on first use and kept until the program ends, so the address given to each scene's
    // AutoPlayer stays valid. Register assigns a new value into the same object.
    static AutoPlaySession session;
    return session;
}

// The game scene with the bot of --autoplay playing it.
void AddAutoPlayer(Scene& scene) {
    scene.CreateGameObject("Auto Player").AddComponent<AutoPlayer>().session = &BotSession();
}

// The operator's panel, over a ladder that makes every weapon whatever the level allows.
void AddCreativePanel(Scene& scene) {
    // Needs the gun manager to exist already; without one the unlock is skipped and only the panel
    // is built.
    if (GunManager* ladder = GunManager::Instance()) ladder->isAllWeaponsUnlocked = true;
    CreativePanel::Build(scene, RunnerTemplate::StartStickman());
}

} // namespace

std::string GameScenes::DefaultConfigFolder() {
    // Only an absolute path counts: XDG_CONFIG_HOME=conf is passed over and HOME is tried next.
    // With neither usable the result is empty, and Register then reads no player settings.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/stickforge";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/stickforge";
    return {};
}

std::string GameScenes::Register(const GameOptions& options) {
    const std::string configFolder = options.configFolder.empty() ? DefaultConfigFolder() : options.configFolder;
    // The shipped account settings first; the player's config folder and the environment override.
    if (!Application::contentFolder().empty()) ServiceSettings::Get().Load(Application::contentFolder() + "/services.json");
    if (!configFolder.empty()) ServiceSettings::Get().Load(configFolder + "/services.json");
    // An explicit path wins, then remote_config.json in the config folder. With no folder either,
    // the path is set to empty.
    RemoteConfig::GetInstance().SetPath(!options.remoteConfigPath.empty() ? options.remoteConfigPath
                                        : configFolder.empty()            ? std::string()
                                                                          : configFolder + "/remote_config.json");
    Palette::Use(Palette::Load(Application::contentFolder()));
    // The sinks are attached before Initialize, so anything it reports already has a place to go.
    Pelmora::SetSink(FileSink("analytics.jsonl"));
    Attribution::SetSink(FileSink("attribution.jsonl"));
    AppAnalytics::SetSink(FileSink("app_analytics.jsonl"));
    Pelmora::Initialize(PelmoraSettings::Load());

    if (options.level) {
        // A player at level N: the file, the analytics number and the shown number all say N.
        Prefs::SetInt("LevelNo", SceneController::NormaliseLevelFile(*options.level));
        // Only LevelNo goes through NormaliseLevelFile; this number and the display number keep
        // the value as given.
        Prefs::SetInt("LevelNoText", *options.level);
        SceneController::SetLevelDisplayNo(*options.level);
        Log::Info("starting at level " + std::to_string(*options.level));
    }

    if (options.bonusLevel) {
        BonusLevelSelector::StorePlayRequest(*options.bonusLevel);
        Log::Info("starting bonus level " + std::to_string(*options.bonusLevel));
    }

    GameIcons::Register();
    SettingsPanel::ApplyStoredQuality();
    // A demo run registers its own scene alone and returns here, so the loading, game and shop
    // scenes are not available in it. The services above are set up either way.
    if (options.demo) {
        SceneManager::Register(ControllerDemoScene::kSceneName,
                               [demo = *options.demo](Scene& scene) { ControllerDemoScene::Build(scene, demo); });
        return ControllerDemoScene::kSceneName;
    }
    BotSession() = AutoPlaySession::ForRun(options.playLevels, options.botSkill);
    SceneManager::Register(kFirstScene, LoadingScenes::BuildLoadingScreen);
    SceneManager::Register("Loader", LoadingScenes::BuildLoader);
    // The flags are copied into the builder, since it runs again for later game scenes, after the
    // options passed here may be gone.
    SceneManager::Register(
        "Game",
        [autoplay = options.autoplay, creative = options.creative](Scene& scene) {
            // The scene comes first: the creative panel looks up the gun manager, and the bot
            // joins a finished scene.
            GameScene::Build(scene);
            if (creative) AddCreativePanel(scene);
            if (autoplay) AddAutoPlayer(scene);
        },
        {"game"});
    SceneManager::Register("Shop", ShopScene::Build);
    return kFirstScene;
}

GameReport GameScenes::Report() {
    GameReport report;
    if (const GameManager* gm = GameManager::Instance()) report.state = ToString(gm->gameState);
    const SceneController* controller = SceneController::Instance();
    // Without a controller, as in the shop, the stored level is used, or 1 when none was stored.
    report.level = controller ? controller->levelNo : Prefs::GetInt("LevelNo", 1);
    const CurrencyManager* currency = CurrencyManager::Instance();
    report.money = currency ? currency->GetTemporaryCurrencyCount() : 0;
    report.balance = Prefs::GetInt("CurrencyCount", 0);
    if (const LevelManager* levels = LevelManager::Instance()) report.levelNotLoaded = !levels->loadError().empty();
    if (const Gun* gun = GunManager::CurrentGun()) report.stickmen = gun->stickmenCount();
    return report;
}

void GameScenes::Shutdown() {
    // Flushing precedes SetSink(nullptr), because afterwards the sink can no longer be reached
    // through its service.
    if (ServiceSink* sink = Pelmora::sink()) sink->Flush();
    if (ServiceSink* sink = Attribution::sink()) sink->Flush();
    if (ServiceSink* sink = AppAnalytics::sink()) sink->Flush();
    Pelmora::SetSink(nullptr);
    Attribution::SetSink(nullptr);
    AppAnalytics::SetSink(nullptr);
}

} // namespace sf::game
