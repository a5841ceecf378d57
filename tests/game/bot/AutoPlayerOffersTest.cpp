// The bot meets the level-start offers as a player would: it spins the wheel, takes or declines
// by its seeded choice, plays the level on, and its level line names the offer.

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Application.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneManager.h"
#include "game/bot/AutoPlayer.h"
#include "game/core/GameManager.h"
#include "game/ui/FortuneWheel.h"
#include "game/ui/PopUp.h"
#include "game/ui/PopUpManager.h"
#include "tests/game/ShippedGameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

class AutoPlayerOffersTest : public ShippedGameTest {
protected:
    // The level line of one level the bot plays from level file `level`.
    // `watch` runs after every frame.
    template <typename Watch> std::string PlayOne(int level, Watch watch) {
        std::vector<std::string> lines;
        Log::SetListener([&lines](LogLevel, std::string_view line) {
            if (line.starts_with("level: ")) lines.emplace_back(line);
        });
        GameOptions options;
        options.level = level;
        options.autoplay = true;
        LoadGame(options);
        for (int i = 0; i < 60 * 400 && !Application::isQuitRequested(); ++i) {
            Step();
            watch();
        }
        Log::SetListener(nullptr);
        const AutoPlayer* bot = SceneManager::Find<AutoPlayer>();
        EXPECT_TRUE(bot && bot->stopReason() == "played 1 level") << (bot ? bot->stopReason() : "no bot");
        return lines.empty() ? std::string() : lines.back();
    }
};

TEST_F(AutoPlayerOffersTest, TheBotSpinsTheWheelAndPlaysOn) {
    Random::Seed(7);
    bool spunBeforeTheRun = false, startedWithOfferOpen = false;
    const std::string line = PlayOne(7, [&] { // level index 6: the lucky spin
        const PopUpManager* offers = PopUpManager::Instance();
        const GameManager* gm = GameManager::Instance();
        if (!offers || !gm || gm->gameState != GameState::Playing || offers->shownOffers.empty()) return;
        startedWithOfferOpen = startedWithOfferOpen || offers->isOpen();
        const PopUp* wheelOffer = offers->shownOffers.front().popUp.Get();
        const FortuneWheel* wheel = wheelOffer ? wheelOffer->gameObject().GetComponentInChildren<FortuneWheel>() : nullptr;
        spunBeforeTheRun = spunBeforeTheRun || (wheel && wheel->hasSpun());
    });
    EXPECT_TRUE(spunBeforeTheRun);
    EXPECT_FALSE(startedWithOfferOpen) << "the run starts once the offer is closed";
    EXPECT_NE(line.find(" state=Success "), std::string::npos) << line;
    EXPECT_NE(line.find(" offer=LuckySpin:"), std::string::npos) << line;
    EXPECT_EQ(Prefs::GetInt(PopUpManager::kLuckySpinLastShownLevel, -1), 6);
}

TEST_F(AutoPlayerOffersTest, TheBotClosesOrTakesTheMoneyBonusAndWins) {
    const std::string line = PlayOne(6, [] {}); // level index 5: the money bonus
    EXPECT_NE(line.find(" state=Success "), std::string::npos) << line;
    EXPECT_NE(line.find(" offer=MoneyStart:"), std::string::npos) << line;
}

} // namespace
} // namespace sf::game::test
