#pragma once
// A clean engine, in-memory preferences, recording service sinks, the built-in palette and no
// remote configuration, for every game test.

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneManager.h"
#include "game/core/GameIcons.h"
#include "game/core/Palette.h"
#include "game/services/AppAnalytics.h"
#include "game/services/Attribution.h"
#include "game/services/Pelmora.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceSettings.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace sf::game::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prefs::OpenInMemory();
        analytics = std::make_shared<RecordingSink>();
        attribution = std::make_shared<RecordingSink>();
        appAnalytics = std::make_shared<RecordingSink>();
        Pelmora::SetSink(analytics);
        Attribution::SetSink(attribution);
        AppAnalytics::SetSink(appAnalytics);
        ServiceSettings::Get().Clear();
        Palette::Use(Palette{});
        RemoteConfig::GetInstance().SetPath("");
        Log::SetConsole(false);
        GameIcons::Register();
    }
    void TearDown() override {
        engine.Reset();
        Pelmora::SetSink(nullptr);
        Attribution::SetSink(nullptr);
        AppAnalytics::SetSink(nullptr);
        RemoteConfig::GetInstance().SetPath("");
        Log::SetConsole(true);
    }

    // Writes a remote configuration file and points the game at it.
    void SetRemoteConfig(const std::string& json) {
        // A parameterised test's name holds a '/', which would name a missing folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string path = ::testing::TempDir() + "/remote_config_" + name + ".json";
        std::ofstream(path) << json;
        RemoteConfig::GetInstance().SetPath(path);
        Time::BeginFrame(0.0f); // the file is looked at again in a new frame
    }

    static void Frame(float dt = 1.0f / 60.0f) {
        SceneManager::Tick(dt);
        SceneManager::EndFrame();
    }
    static void Frames(int count, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    std::shared_ptr<RecordingSink> analytics, attribution, appAnalytics;
    Engine engine;
};

} // namespace sf::game::test
