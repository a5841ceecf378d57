/*
 * Plays the HUD's effects frame by frame and samples them at chosen moments: the tap that starts a
 * level, rising notices, flying coins, the money counter, the success panel's count, bouncing
 * buttons and the off-screen arrow. One fixture builds a small scene with managers, camera and
 * HUD, and feeds it touches from a script keyed by frame number. Most checks are timelines, so
 * changing a duration in an effect means recounting the waits here. The last fixture repeats the
 * starting touch in the shipped game, where the same finger must also steer.
 */
#include "engine/haptics/HapticsDevice.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/GameManager.h"
#include "game/core/Haptics.h"
#include "game/core/SceneController.h"
#include "game/economy/CurrencyManager.h"
#include "game/feedback/FloatingText.h"
#include "game/feedback/UICollectable.h"
#include "game/feedback/UISuccessPanelCurrencyCount.h"
#include "game/player/LinearCharacterController.h"
#include "game/scenes/InitOrder.h"
#include "game/ui/GameHud.h"
#include "game/ui/OffScreenObjectIndicator.h"
#include "game/ui/TemporaryUIObject.h"
#include "game/ui/UIComponentBounceAnimation.h"
#include "tests/game/ShippedGameFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sf::game::test {
namespace {

constexpr Vec2 kScreen{1080.0f, 1920.0f};
constexpr float kDt = 1.0f / 60.0f;
constexpr Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};

// A level in standby with the HUD on a 1080 x 1920 screen (one canvas unit per pixel) and a
// camera at the origin looking down +z.
class HudEffectsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Haptics::Install(HapticsDef{.useController = false});
        // The camera and the input script are told the same size, so projected points and touches
        // share one pixel space.
        Camera::SetScreenSize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        script.ScreenSize(AtFrame(0), static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
        Input::SetSource(&script);
        SceneManager::Register("Game", [](Scene& s) {
            GameObject& managers = s.CreateGameObject("Managers");
            managers.AddComponent<SceneController>();
            // The managers exist before the HUD is built, and the HUD comes last in the scene.
            managers.AddComponent<GameManager>().initOrder = InitOrder::Managers();
            managers.AddComponent<CurrencyManager>();
            GameObject& camera = s.CreateGameObject("Main Camera");
            camera.SetTag(Camera::kMainCameraTag);
            camera.AddComponent<Camera>();
            GameHud::Build(s);
        });
        // Stored before the load because the counter reads the balance from there; the tests
        // expect it to start at "20".
        Prefs::SetInt("CurrencyCount", 20);
        LoadLevel();
    }
    // Can be called again within a test. A load replaces the scene's objects, so gm, text and
    // counter are fetched anew, and pointers or subscriptions from before it are of no further
    // use.
    void LoadLevel() {
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        Run(2);
        // Without drawing, the canvases learn the screen size here.
        for (ui::Canvas* canvas : SceneManager::FindAll<ui::Canvas>())
            canvas->UpdateLayout();
        gm = GameManager::Instance();
        text = FloatingText::Instance();
        counter = UICollectable::Instance();
        ASSERT_TRUE(gm && text && counter);
    }
    void TearDown() override {
        // The screen size is static state, so it is put back for the tests that follow.
        Camera::SetScreenSize(540, 960);
        GameTest::TearDown();
    }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Input comes first, so a scripted touch is seen by the components updated in that
            // same frame.
            Input::BeginFrame();
            Frame(kDt);
        }
    }
    // Rounds to the nearest whole frame: 0.42 s is 25.2 frames and runs 25.
    static void RunFor(float seconds) { Run(static_cast<int>(seconds / kDt + 0.5f)); }
    static std::int64_t NextFrame() { return Time::frameCount() + 1; }

    // The host's labels still alive.
    [[nodiscard]] std::vector<ui::Text*> Labels() const {
        std::vector<ui::Text*> out;
        const Transform& host = text->transform();
        for (size_t i = 0; i < host.childCount(); ++i) {
            GameObject& child = host.GetChild(i).gameObject();
            // An object marked for destruction can still hang under the host for a while, so it is
            // left out of the count.
            if (ui::Text* label = child.GetComponent<ui::Text>(); label && !child.isDestroying())
                out.push_back(label);
        }
        return out;
    }
    // Coins fly under the floating text's object, not under the counter. They are recognised by
    // name, so renaming them at their source makes this return 0.
    [[nodiscard]] int FlyingCoins() const {
        int coins = 0;
        const Transform& host = text->transform();
        for (size_t i = 0; i < host.childCount(); ++i)
            if (host.GetChild(i).gameObject().name() == "Flying Coin" &&
                !host.GetChild(i).gameObject().isDestroying())
                ++coins;
        return coins;
    }

    ScriptedInput script;
    GameManager* gm = nullptr;
    FloatingText* text = nullptr;
    UICollectable* counter = nullptr;
};

TEST_F(HudEffectsTest, TheFirstTouchAnywhereStartsTheLevelOnce) {
    struct Case {
        const char* where;
        Vec2 pixel;
    };
    // Two of the spots lie over other parts of the HUD, which must not keep the touch from
    // starting the level.
    const Case cases[] = {
        {"centre", {540, 960}}, {"on the money counter", {880, 1630}}, {"on the title", {540, 360}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        LoadLevel();
        int starts = 0;
        // Subscribed after the load, because LoadLevel has just replaced the manager.
        gm->OnLevelStarted.Subscribe([&starts](int) { ++starts; });
        TemporaryUIObject* overlay = SceneManager::Find<TemporaryUIObject>();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(gm->gameState, GameState::Standby);

        // If the last frame was 100, the press falls on 102, the release on 105 and the second
        // press on 108. The ten frames reach 110, so the second press is seen and must not start
        // the level again.
        const std::int64_t at = NextFrame() + 1;
        script.Press(AtFrame(at), c.pixel).Release(AtFrame(at + 3)).Press(AtFrame(at + 6), c.pixel);
        Run(10);
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(gm->gameState, GameState::Playing);
        EXPECT_TRUE(overlay->used());
        // The used overlay is shrunk to nothing rather than destroyed, so the pointer is still
        // good here.
        EXPECT_EQ(overlay->transform().localScale(), Vec3(0.0f));
    }
}

TEST_F(HudEffectsTest, ScreenNoticesRiseFromTheirPlaceInTheirColourFadeAndGo) {
    struct Case {
        Vec2 position;
        Color color;
    };
    const Case cases[] = {{{0, 0}, FloatingText::kRefusal}, {{120, -300}, FloatingText::kReward}};
    for (const Case& c : cases) {
        text->LaunchScreenPos("Ad not ready.", c.color, c.position);
        ui::Text* label = text->currentCollectingText();
        ASSERT_NE(label, nullptr);
        ui::RectTransform& rect = ui::RectTransform::Of(label->gameObject());
        EXPECT_EQ(label->text(), "Ad not ready.");
        EXPECT_EQ(rect.anchoredPosition(), c.position);
        // Compares red, green and blue only; alpha is replaced by 1 because the fade changes it.
        EXPECT_EQ(Color(label->color.r, label->color.g, label->color.b, 1.0f), c.color);

        // The waits add up from the launch: at about 0.42 s the notice has risen 30 units and
        // grown to 1.4, at 0.67 s it is partly faded, at 0.87 s it is transparent, and by 1.07 s
        // its object is gone.
        RunFor(0.42f);
        EXPECT_NEAR(rect.anchoredPosition().y, c.position.y + 30.0f, 0.01f);
        EXPECT_NEAR(label->transform().localScale().x, 1.4f, 0.01f);
        EXPECT_FLOAT_EQ(label->color.a, 1.0f) << "the fade waits 0.2 s after the rise";
        RunFor(0.25f);
        EXPECT_GT(label->color.a, 0.0f);
        EXPECT_LT(label->color.a, 1.0f);
        RunFor(0.2f);
        EXPECT_FLOAT_EQ(label->color.a, 0.0f);
        RunFor(0.2f);
        // The label may already be destroyed, so the host is searched instead of using the
        // pointer.
        EXPECT_TRUE(Labels().empty());
    }
}

TEST_F(HudEffectsTest, AReusedWorldLabelShrinksAwayWhileTheNextRises) {
    text->Launch("New Skin!", kMagenta, {0.0f, 0.0f, 10.0f}, false, 0.6f);
    ui::Text* first = text->currentCollectingText();
    EXPECT_NEAR(ui::RectTransform::Of(first->gameObject()).anchoredPosition().x, 0.0f, 0.5f)
        << "a point straight ahead sits at the screen's centre";
    Run(6);
    // Passing true here makes the label still rising give way: it shrinks to zero within 0.17 s
    // while a new one starts. The last argument is the delay before the fade.
    text->Launch("New Skin!", kMagenta, {0.0f, 0.0f, 10.0f}, true, 0.6f);
    ui::Text* second = text->currentCollectingText();
    ASSERT_NE(first, second);
    const float start = ui::RectTransform::Of(second->gameObject()).anchoredPosition().y;
    RunFor(0.17f);
    EXPECT_EQ(first->transform().localScale(), Vec3(0.0f));
    EXPECT_GT(ui::RectTransform::Of(second->gameObject()).anchoredPosition().y, start + 100.0f);
    // Counted from the second launch, the label is still opaque at 0.67 s, partly faded at 1.07 s
    // and gone by 1.67 s.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(second->color.a, 1.0f) << "the fade waits fadeOutDelay after the rise";
    RunFor(0.4f);
    EXPECT_GT(second->color.a, 0.0f);
    EXPECT_LT(second->color.a, 1.0f);
    RunFor(0.6f);
    EXPECT_TRUE(Labels().empty());
}

TEST_F(HudEffectsTest, CountingLaunchesAddUpWithinOneRiseAndStartAgainAfter) {
    text->Launch(5, Colors::yellow, {}, false, "+", "$");
    Run(6);
    // Six frames after the first launch its rise is still under way, so 5 + 5 is shown as one
    // "+10$". After a further 0.4 s the sum has ended and the third launch starts again from 5.
    text->Launch(5, Colors::yellow, {}, false, "+", "$");
    EXPECT_EQ(text->currentCollectingText()->text(), "+10$");
    RunFor(0.4f);
    text->Launch(5, Colors::yellow, {}, false, "+", "$");
    EXPECT_EQ(text->currentCollectingText()->text(), "+5$");
}

TEST_F(HudEffectsTest, AFlyingCoinCreditsTheLevelWhenItLandsNotBefore) {
    int collectedEvents = 0;
    gm->OnTemporaryCurrencyCollected.Subscribe([&collectedEvents] { ++collectedEvents; });
    EXPECT_EQ(counter->goldText()->text(), "20");
    counter->Launch({0.0f, 0.0f, 10.0f}, 10);
    EXPECT_EQ(FlyingCoins(), 1);
    // At 0.3 s the coin is still in the air, so neither the level's money nor the text may have
    // changed. By 0.75 s it has landed, and the counter shows the balance of 20 plus the level's
    // 10.
    RunFor(0.3f);
    EXPECT_EQ(CurrencyManager::Instance()->GetTemporaryCurrencyCount(), 0);
    EXPECT_EQ(counter->goldText()->text(), "20");
    RunFor(0.45f);
    EXPECT_EQ(CurrencyManager::Instance()->GetTemporaryCurrencyCount(), 10);
    EXPECT_EQ(collectedEvents, 1);
    EXPECT_EQ(counter->goldText()->text(), "30");
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_GT(counter->goldImage()->transform().localScale().x, 1.0f) << "the counter's coin pulses";
    // One second after the launch the pulse is over and the coin must be back at exactly its
    // normal size, so that later pulses don't build on a leftover scale.
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(counter->goldImage()->transform().localScale().x, 1.0f);
}

TEST_F(HudEffectsTest, TheClaimBurstLandsSixteenCoinsAndAddsNothing) {
    // The device keeps a running total, so it is read first and the test compares the difference:
    // with sixteen coins, 1 + 16 = 17 requests.
    const std::uint64_t haptics = Haptics::Device().requestCount();
    counter->LaunchClaimMoneyAnimation();
    EXPECT_EQ(FlyingCoins(), UICollectable::kClaimCoinCount);
    RunFor(0.35f + 0.9f + 1.0f + 0.1f);
    EXPECT_EQ(FlyingCoins(), 0);
    EXPECT_EQ(Haptics::Device().requestCount(), haptics + 1 + UICollectable::kClaimCoinCount)
        << "one success at the start, one soft per landed coin";
    // The burst is for show. The coins of a normal launch credit money on landing, but these must
    // leave both the level's money and the counter as they were.
    EXPECT_EQ(CurrencyManager::Instance()->GetTemporaryCurrencyCount(), 0);
    EXPECT_EQ(counter->goldText()->text(), "20");
}

TEST_F(HudEffectsTest, TheCounterShowsTheBalanceOrTheBalanceWithTheLevelsMoney) {
    // The level's money is kept apart from the balance: the plain update shows 20, the temporary
    // one 20 + 7 = 27.
    CurrencyManager::Instance()->AddTemporaryCurrency(7);
    counter->ChangeTextPrefix("$");
    counter->UpdateCurrencyText();
    EXPECT_EQ(counter->goldText()->text(), "$20");
    counter->UpdateCurrencyTextTemporary();
    EXPECT_EQ(counter->goldText()->text(), "$27");
    CurrencyManager::Instance()->SetCurrencyCount(1500);
    counter->UpdateCurrencyText();
    EXPECT_EQ(counter->goldText()->text(), "$1.5K");
}

TEST_F(HudEffectsTest, TheCounterMovesAsideWhenTheSuccessPanelOpens) {
    // The counter reacts to the event alone; no panel has to exist for it to move. The 0.4 s let
    // the move finish, since the position is compared exactly.
    gm->OnSuccessPanelOpened.Raise();
    RunFor(0.4f);
    EXPECT_EQ(ui::RectTransform::Of(counter->gameObject()).anchoredPosition(), Vec2(-190.0f, -470.0f));
}

TEST_F(HudEffectsTest, TheSuccessPanelCountsUpToTheLevelsMoneyTimesTheFactor) {
    UISuccessPanelCurrencyCount& display =
        UISuccessPanelCurrencyCount::Create(*SceneManager::activeScene()->FindByName("UICameraSpace"));
    // Gives the new display a frame to start before the events it reacts to are raised.
    Run(1);
    // 37 * 1.5 = 55.5, shown as 55. The 100 added afterwards would make it 205 if the amount were
    // worked out again when the panel opens.
    CurrencyManager::Instance()->AddTemporaryCurrency(37);
    CurrencyManager::Instance()->SetMultiplierAmount(1.5f);
    gm->OnLevelFinished.Raise();
    EXPECT_EQ(display.amountToDisplay(), 55) << "55.5 is truncated";
    CurrencyManager::Instance()->AddTemporaryCurrency(100);
    gm->OnSuccessPanelOpened.Raise();
    EXPECT_EQ(display.amountToDisplay(), 55) << "fixed when the level finished";

    const std::uint64_t haptics = Haptics::Device().requestCount();
    // 0.6 s after the panel opens the count is part way, and at 1.05 s it has reached 55. The last
    // wait lets the closing growth to 1.2 finish.
    RunFor(0.2f + 0.4f);
    EXPECT_GT(display.shownAmount(), 0);
    EXPECT_LT(display.shownAmount(), 55);
    RunFor(0.45f);
    EXPECT_EQ(display.shownAmount(), 55);
    EXPECT_EQ(display.currencyCountText()->text(), "<sprite=0>55");
    RunFor(0.45f);
    EXPECT_NEAR(display.transform().localScale().x, 1.2f, 0.01f);
    EXPECT_EQ(Haptics::Device().requestCount(), haptics + 1) << "a success when the count ends";
}

TEST_F(HudEffectsTest, BounceRepeatsAPunchOfItsSizeEveryInterval) {
    using Bounce = UIComponentBounceAnimation;
    struct Case {
        Bounce::BounceSpeed speed;
        Bounce::BounceSize size;
        float interval, punch;
    };
    const Case cases[] = {{Bounce::BounceSpeed::Fast, Bounce::BounceSize::Narrow, 0.35f, 0.1f},
                          {Bounce::BounceSpeed::Normal, Bounce::BounceSize::Normal, 0.75f, 0.25f},
                          {Bounce::BounceSpeed::Slow, Bounce::BounceSize::Wide, 1.2f, 0.4f}};
    for (const Case& c : cases) {
        GameObject& button = ui::UiFactory::CreateRect(counter->gameObject(), "Button", {100, 100});
        Bounce& bounce = button.AddComponent<Bounce>();
        // Speed and size are set before the first frame, and the interval is read after it, once
        // the component has worked it out from them.
        bounce.bounceSpeed = c.speed;
        bounce.bounceSize = c.size;
        Run(1);
        EXPECT_FLOAT_EQ(bounce.bounceInterval, c.interval);
        float peak = 1.0f;
        for (int loop = 0; loop < 3; ++loop) {
            // Starts from the resting size in every loop, so each interval must bring its own
            // punch; a single bounce at the beginning would fail the second loop.
            float loopPeak = 1.0f;
            for (int i = 0; i < static_cast<int>(c.interval / kDt); ++i) {
                Run(1);
                loopPeak = std::max(loopPeak, button.transform().localScale().x);
            }
            EXPECT_NEAR(loopPeak, 1.0f + c.punch, 0.02f) << "loop " << loop;
            peak = std::max(peak, loopPeak);
        }
        // Over all the loops the scale must not pass one punch, 1.1 for the narrow size, which
        // would happen if punches piled up.
        EXPECT_LE(peak, 1.0f + c.punch + 0.001f);
        // Removes the button and runs a frame, so its bounce has ended before the next case
        // starts.
        SceneManager::activeScene()->Destroy(button);
        Run(1);
    }
}

TEST(OffScreenObjectIndicatorEdge, ClampsToTheEdgeItCrossedAndHidesOnScreenOrBehind) {
    struct Case {
        const char* what;
        Vec3 screen;
        bool shown;
        Vec2 at;
    };
    // clang-format off
    const Case cases[] = {
        {"on screen", {500, 900, 10}, false, {}},
        {"exactly at the left edge", {0, 900, 10}, true, {60, 900}},
        {"left", {-400, 900, 10}, true, {60, 900}},
        {"above and to the right", {2000, 5000, 10}, true, {1020, 1860}},
        {"below", {500, -30, 10}, true, {500, 60}},
        {"exactly at the top edge", {500, 1920, 10}, true, {500, 1860}},
        {"behind the camera", {500, 900, -10}, false, {}},
        {"behind and off screen", {-400, 900, -10}, false, {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The inset of 60 on a 1080 x 1920 screen limits the point to 60..1020 across and 60..1860
        // up: (2000, 5000) becomes (1020, 1860), while (500, -30) keeps its 500 and moves to 60. A
        // point exactly on the edge already counts as off screen, and a negative z hides the arrow
        // wherever x and y fall.
        Vec2 at{-1.0f, -1.0f};
        EXPECT_EQ(OffScreenObjectIndicator::EdgePoint(c.screen, kScreen, 60.0f, at), c.shown);
        // For a hidden arrow the point has no meaning, so it isn't compared.
        if (c.shown) {
            EXPECT_EQ(at, c.at);
        }
    }
}

TEST_F(HudEffectsTest, TheArrowFollowsItsObjectOffScreenAndHidesWhenItIsInView) {
    GameObject& target = SceneManager::activeScene()->CreateGameObject("Safe");
    target.transform().SetPosition({0.0f, 0.0f, 10.0f});
    OffScreenObjectIndicator& indicator = target.AddComponent<OffScreenObjectIndicator>();
    // The indicator gets two frames to make its arrow before the test asks for it.
    Run(2);
    ui::Image* arrow = indicator.pointerImage();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->transform().localScale(), Vec3(0.0f)) << "in view";

    // Far to the left at the camera's own height, the object projects beyond the left edge at half
    // the screen's height. The arrow therefore sits at the inset of 60 and at 1920 / 2 = 960, in
    // canvas units that equal pixels here.
    target.transform().SetPosition({-100.0f, 0.0f, 10.0f});
    Run(1);
    EXPECT_EQ(arrow->transform().localScale(), Vec3(1.0f));
    const Vec2 place = ui::RectTransform::Of(arrow->gameObject()).anchoredPosition();
    EXPECT_NEAR(place.x, 60.0f, 0.01f);
    EXPECT_NEAR(place.y, 960.0f, 0.5f);
    EXPECT_NEAR(arrow->transform().localEulerAngles().z, 180.0f, 0.5f) << "points left";

    target.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Run(1);
    EXPECT_EQ(arrow->transform().localScale(), Vec3(0.0f)) << "behind the camera";

    // A Ref reads as null once its object is destroyed, which a plain pointer couldn't show. It
    // has to be taken while the arrow still exists.
    const Ref<ui::Image> arrowLeft(*arrow);
    SceneManager::activeScene()->Destroy(target);
    Run(2);
    EXPECT_EQ(arrowLeft.Get(), nullptr) << "the arrow goes with its object";
}

// The game as it ships: the finger that starts the level on the overlay steers the runner.
class ShippedTapToStartTest : public ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        // Set after the base SetUp, so the script is the source in use by the time the game
        // starts.
        Input::SetSource(&script);
    }
    ScriptedInput script;
};

TEST_F(ShippedTapToStartTest, TheStartingFingerStartsTheLevelAndSteers) {
    ASSERT_TRUE(StartGame());
    LinearCharacterController* runner = LinearCharacterController::Instance();
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(SceneManager::Find<TemporaryUIObject>(), nullptr);
    ASSERT_NE(UICollectable::Instance(), nullptr);
    // Half a minute's patience isn't needed: 30 frames without a touch are enough to show that the
    // level waits.
    Step(30);
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Standby) << "nothing starts without a touch";

    const Vec2 screen(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
    // The press lands on the second frame from now and the finger isn't lifted before the drag to
    // 80 % of the width. The runner can therefore move right only if the touch that the overlay
    // used also reaches the steering.
    const std::int64_t at = Time::frameCount() + 2;
    script.Press(AtFrame(at), screen * 0.5f).DragTo(AtFrame(at + 2), {screen.x * 0.8f, screen.y * 0.5f}, 10);
    Step(20);
    EXPECT_EQ(GameManager::Instance()->gameState, GameState::Playing);
    EXPECT_TRUE(runner->enabled());
    EXPECT_GT(runner->GetXPos(), 0.1f) << "the finger that started the level steers";
}

} // namespace
} // namespace sf::game::test
