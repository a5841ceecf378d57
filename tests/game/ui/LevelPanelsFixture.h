#pragma once
// A level scene with the real panels, the HUD, the money, the upgrades and the unlock bar, but no
// level built: a test sets the stored numbers, loads it and drives the panels. Videos are played
// by a scripted player that answers when the test says so.

#include "engine/platform/Application.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"
#include "game/economy/CurrencyManager.h"
#include "game/scenes/InitOrder.h"
#include "game/services/AdManager.h"
#include "game/services/QMAdvertisementManager.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/GameHud.h"
#include "game/ui/LevelPanelsBuilder.h"
#include "game/ui/UIManager.h"
#include "tests/game/GameFixture.h"

#include <algorithm>
#include <string>

namespace sf::game::test {

class ScriptedVideo final : public RewardedVideoPlayer {
public:
    void Play(float) override { ++played; }
    int played = 0;
};

class LevelPanelsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        QMAdvertisementManager::Instance().Reset();
        QMAdvertisementManager::Instance().SetPlayer(&video);
        ServiceSettings::Get().Set("ad_app_key", "0a1b2c3d4");
        Application::SetContentFolder(SF_SOURCE_DIR "/content");
    }
    void TearDown() override {
        GameTest::TearDown();
        QMAdvertisementManager::Instance().Reset();
    }

    // The scene at analytics (and file) level `level` with `balance` stored; initialised as the
    // level generator would, and a video loaded.
    void Load(int level, int balance = 0) {
        Prefs::SetInt("LevelNo", level);
        Prefs::SetInt("LevelNoText", level);
        Prefs::SetInt("CurrencyCount", balance);
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<CurrencyManager>();
            if (!AdManager::Instance()) s.CreateGameObject("Ads").AddComponent<AdManager>();
            GameObject& canvas = ui::UiFactory::CreateCanvas(s, "Game Canvas");
            ui::Text& label = ui::UiFactory::CreateLabel(canvas, "Level", "", 84.0f);
            GameHud::Build(s);
            LevelPanelsBuilder::Build(s, label);
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        GameManager::Instance()->Init();
        Frames(70); // the simulated network loads its first video within a second
    }
    // Plays on until `done` holds or `seconds` of play have passed.
    template <typename Done> static bool PlayUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f)); }
    static void Answer(QMRewardedAdResult result) {
        QMAdvertisementManager::Instance().Finish(result);
        Frame();
    }
    [[nodiscard]] int EventCount(const std::string& name) const {
        return static_cast<int>(std::count_if(analytics->records.begin(), analytics->records.end(),
                                              [&name](const ServiceRecord& r) { return r.name == name; }));
    }
    static UIManager& Panels() { return *UIManager::Instance(); }
    static CurrencyManager& Money() { return *CurrencyManager::Instance(); }

    ScriptedVideo video;
};

} // namespace sf::game::test
