#pragma once
// The level's panels with the pop-up layer and its offers, at a chosen level with no level built;
// videos answered by the test.

#include "engine/json/Json.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameDataManager.h"
#include "game/core/LevelManager.h"
#include "game/economy/IncrementalManager.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/PopUpTemplates.h"
#include "game/weapons/WeaponSelectionData.h"
#include "tests/game/ui/LevelPanelsFixture.h"

#include <vector>

namespace sf::game::test {

// The panels with the pop-up layer, at a chosen level with no level built.
class OffersTest : public LevelPanelsTest {
protected:
    void Load(int level, int balance = 0) {
        Prefs::SetInt("LevelNo", level);
        Prefs::SetInt("LevelNoText", level);
        Prefs::SetInt("CurrencyCount", balance);
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            managers.AddComponent<LevelManager>(); // the level index; it finds no generator to build with
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<GameDataManager>();
            managers.AddComponent<CurrencyManager>();
            managers.AddComponent<AudioManager>();
            if (!AdManager::Instance()) s.CreateGameObject("Ads").AddComponent<AdManager>();
            GameObject& canvas = ui::UiFactory::CreateCanvas(s, "Game Canvas");
            ui::Text& label = ui::UiFactory::CreateLabel(canvas, "Level", "", 84.0f);
            GameHud::Build(s);
            const UIManager& panels = LevelPanelsBuilder::Build(s, label);
            PopUpTemplates::Build(s).shopButtonTransform = panels.shopButtonTransform;
        });
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        GameManager::Instance()->Init();
        Frames(70);
    }
    static PopUpManager& Offers() { return *PopUpManager::Instance(); }
    static PopUp& Current() { return *Offers().currentPopUp.Get(); }
    static IncrementalManager& Upgrades() { return *IncrementalManager::Instance(); }
    // Opens an offer and waits until its decline has grown in.
    static void Open(int index, PopUpType type) {
        ASSERT_TRUE(Offers().OpenPopUp(index, type)) << ToString(type);
        Seconds(Offers().popUpNoThanksButtonApperDelay + 0.7f);
    }
    static void Tap(const Ref<ui::Button>& button) {
        ASSERT_TRUE(button.Get());
        ASSERT_TRUE(button->IsInteractable());
        button->onClick.Raise();
    }
    // Taps the offer's video and lets the player finish it.
    void Watch(const Ref<ui::Button>& button) {
        const int before = video.played;
        Tap(button);
        ASSERT_EQ(video.played, before + 1) << "a video plays";
        Answer(QMRewardedAdResult::Finished);
    }
    static std::vector<int> Levels() {
        std::vector<int> levels;
        for (int k = 0; k < IncrementalManager::kKinds; ++k) levels.push_back(Upgrades().level(static_cast<IncrementalKind>(k)));
        return levels;
    }
    static WeaponSelectionData Selection() {
        WeaponSelectionData record;
        (void)Json::Parse(Prefs::GetString("WeaponSelectionData", "{}"), record, "test");
        return record;
    }
};

} // namespace sf::game::test
