/*
 * Drives the settings panel through its own buttons, slider and switch, and checks what each
 * choice leaves in the stored preferences, the engine's quality level, the analytics records, and
 * the sound and haptic counters. SetUp installs a silent audio device and registers a scene with
 * an audio manager, a start canvas and the panel; StartScene then loads it and returns the live
 * panel. Tests take a counter's value before an action and compare the difference after it, so the
 * order of reading and pressing matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/haptics/HapticsDevice.h"
#include "engine/platform/Application.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/AudioManager.h"
#include "game/core/DataManager.h"
#include "game/core/Haptics.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SwitchToggle.h"
#include "tests/game/GameFixture.h"

namespace sf::game::test {
namespace {

class SettingsPanelTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Haptics::Install(HapticsDef{.useController = false});
        // Set before a scene is loaded, because the panel's version label is expected to read this
        // value with a V in front.
        Application::SetVersion("1.4.2");
        Register();
    }
    void Register() {
        auto silent = std::make_unique<NullAudioDevice>();
        // The raw pointer is read before the move, which leaves the unique_ptr empty. The backend
        // owns the device from then on, and the tests use this pointer just to count plays.
        device = silent.get();
        AudioBackend::Install(std::move(silent));
        // The builder runs at each load, so a second StartScene makes a new panel. The start
        // canvas is handed to the panel because the gear that opens it is found under that canvas.
        SceneManager::Register("Game", [](Scene& s) {
            s.CreateGameObject("Managers").AddComponent<AudioManager>();
            GameObject& start = ui::UiFactory::CreateCanvas(s, "Start Screen Canvas");
            SettingsPanel::Create(s, start);
        });
    }
    // A scene start as the game makes it: the stored quality first, then the scene.
    SettingsPanel& StartScene() {
        // Emptied before the load, so that Events() covers whatever the scene start itself reports
        // as well as what the test does afterwards.
        analytics->records.clear();
        SettingsPanel::ApplyStoredQuality();
        SceneManager::LoadScene("Game");
        SceneManager::EndFrame();
        Frame();
        SettingsPanel* panel = SettingsPanel::Instance();
        // An ASSERT cannot stand here, because it returns without a value and this function
        // returns a reference.
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // Flattens the records into one string each, in the order they were made. A record that
    // carries a quality_level gets it appended, as in "quality_level_changed Low", so one
    // comparison checks names, values, order and number of events together.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const ServiceRecord& r : analytics->records) {
            std::string line = r.name;
            if (const Params::Value* q = r.params.Find("quality_level")) line += " " + std::get<std::string>(*q);
            names.push_back(line);
        }
        return names;
    }
    static std::uint64_t HapticRequests() { return Haptics::Device().requestCount(); }
    static Color ButtonColor(const Ref<ui::Button>& button) {
        return button->gameObject().GetComponent<ui::Image>()->color;
    }
    // k counts from 0 while quality levels count from 1, so the label of level 3 is k = 2.
    static float LabelScale(const SettingsPanel& panel, int k) {
        return panel._qualityLevelTexts[static_cast<size_t>(k)]->transform().localScale().x;
    }
    // Two sprites count as the same when their x and y agree; nothing else of them is compared.
    static bool Shows(const Ref<ui::Image>& icon, std::string_view sprite) {
        return icon->sprite.x == ui::SpriteKit::Get(sprite).x && icon->sprite.y == ui::SpriteKit::Get(sprite).y;
    }

    NullAudioDevice* device = nullptr;
};

TEST_F(SettingsPanelTest, TheSwitchesAreStoredAndTakeEffectAtOnce) {
    SettingsPanel& panel = StartScene();
    const Palette& palette = Palette::Current();
    EXPECT_TRUE(panel._isHapticsOn);
    EXPECT_TRUE(panel._isSoundOn);

    std::uint64_t plays = device->playCount();
    std::uint64_t haptics = HapticRequests();
    panel._soundButton->onClick.Raise();
    // The default of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(Prefs::GetInt("AudioState", -1), 0);
    EXPECT_FALSE(DataManager::GetAudio());
    EXPECT_EQ(device->playCount(), plays) << "the click of the press that turns sound off is not heard";
    // Haptics are still on during this press, so turning sound off is felt although it is not
    // heard.
    EXPECT_EQ(HapticRequests(), haptics + 1);
    EXPECT_EQ(ButtonColor(panel._soundButton), palette.settingsInactive);
    EXPECT_TRUE(Shows(panel._soundIcon, "speakerOff"));
    AudioManager::Instance()->Play("Pop", 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(device->playCount(), plays) << "the game's sounds are off";

    // Read again because the sound press above added one request.
    haptics = HapticRequests();
    panel._hapticsButton->onClick.Raise();
    EXPECT_EQ(Prefs::GetInt("Vibration", -1), 0);
    EXPECT_EQ(HapticRequests(), haptics) << "the buzz of the press that turns haptics off is not felt";
    EXPECT_TRUE(Shows(panel._hapticsIcon, "vibrationOff"));

    // Sound comes back first, so the haptics press after it is heard too. With both earlier
    // presses silent, the four presses add two plays to the count taken at the start.
    panel._soundButton->onClick.Raise();
    panel._hapticsButton->onClick.Raise();
    EXPECT_EQ(Prefs::GetInt("AudioState", -1), 1);
    EXPECT_TRUE(DataManager::GetAudio());
    EXPECT_TRUE(DataManager::GetVibration());
    Frames(30);
    EXPECT_EQ(device->playCount(), plays + 2) << "both clicks heard once sound is on again";
    EXPECT_EQ(ButtonColor(panel._hapticsButton), palette.settingsRowOn);
    EXPECT_TRUE(Shows(panel._soundIcon, "speaker"));
    EXPECT_EQ(Events(), (std::vector<std::string>{"sound_turned_off", "haptics_turned_off", "sound_turned_on",
                                                  "haptics_turned_on"}))
        << "one event for each press";
}

TEST_F(SettingsPanelTest, EachSliderStepSetsStoresAndReportsItsQualityLevel) {
    struct Case {
        float value;
        int level;
        const char* reported;
    };
    // The level is the slider's value plus one. The values run 0, 2, 1 so that each differs from
    // the one before it and the slider has a real change to report.
    const Case cases[] = {{0.0f, 1, "quality_level_changed Low"},
                          {2.0f, 3, "quality_level_changed High"},
                          {1.0f, 2, "quality_level_changed Mid"}};
    SettingsPanel& panel = StartScene();
    for (const Case& c : cases) {
        analytics->records.clear();
        const std::uint64_t plays = device->playCount();
        const std::uint64_t haptics = HapticRequests();
        panel._qualitySlider->SetValue(c.value);
        // Gives the labels time to reach their final scale before it is compared.
        Frames(20);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.reported;
        EXPECT_EQ(Prefs::GetInt("QualityLevel"), c.level) << c.reported;
        EXPECT_EQ(Events(), std::vector<std::string>{c.reported});
        EXPECT_EQ(device->playCount(), plays + 1) << c.reported;
        EXPECT_EQ(HapticRequests(), haptics + 1) << c.reported;
        // Exactly one label may be enlarged: for level 3 that is k = 2, while k = 0 and k = 1 must
        // be back at 1.0.
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(LabelScale(panel, k), k == c.level - 1 ? SettingsPanel::kChosenLabelScale : 1.0f)
                << c.reported << " label " << k;
    }
}

TEST_F(SettingsPanelTest, ASceneStartShowsTheEnginesLevelWithoutReportingOrClicking) {
    QualitySettings::SetQualityLevel(2);
    // Haptic requests are counted from before the load, while plays are counted from after the
    // scene's first frame.
    const std::uint64_t haptics = HapticRequests();
    SettingsPanel& panel = StartScene();
    const std::uint64_t plays = device->playCount();
    Frames(20);
    // Engine level 2 stands at slider value 1.0, the middle of the three steps, so the second
    // label is the enlarged one.
    EXPECT_FLOAT_EQ(panel._qualitySlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(LabelScale(panel, 1), SettingsPanel::kChosenLabelScale);
    EXPECT_FLOAT_EQ(LabelScale(panel, 0), 1.0f);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(device->playCount(), plays);
    EXPECT_EQ(HapticRequests(), haptics);
    EXPECT_EQ(panel._versionText->text(), "V1.4.2");
}

TEST_F(SettingsPanelTest, ChoicesAreRememberedByTheNextRun) {
    SettingsPanel& first = StartScene();
    first._soundButton->onClick.Raise();
    first._hapticsButton->onClick.Raise();
    first._qualitySlider->SetValue(0.0f);
    QualitySettings::SetQualityLevel(3); // a new run starts at the engine's default again

    // From here the panel of the second scene is the one to look at. StartScene applies the stored
    // quality before loading, which brings the engine from 3 back to the 1 that the slider stored.
    SettingsPanel& next = StartScene();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_FALSE(next._isSoundOn);
    EXPECT_FALSE(next._isHapticsOn);
    EXPECT_FLOAT_EQ(next._qualitySlider->value(), 0.0f);
    EXPECT_EQ(ButtonColor(next._soundButton), Palette::Current().settingsInactive);
    EXPECT_TRUE(Shows(next._hapticsIcon, "vibrationOff"));
}

TEST_F(SettingsPanelTest, AStoredQualityOutsideTheStepsIsHeldToThemAndNoneLeavesTheEngineAlone) {
    QualitySettings::SetQualityLevel(2);
    SettingsPanel::ApplyStoredQuality();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "nothing stored: the device's choice stands";
    // Stored values are held to the range 1 to 3: 9 becomes 3, while 0 and -4 become 1. The case
    // of 0 follows the one that left the engine at 3, so it has to move the level.
    for (const auto& [stored, expected] : {std::pair{9, 3}, std::pair{0, 1}, std::pair{-4, 1}}) {
        Prefs::SetInt("QualityLevel", stored);
        SettingsPanel::ApplyStoredQuality();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), expected) << stored;
    }
}

TEST_F(SettingsPanelTest, TheStartScreensGearOpensThePanelAndItsCrossClosesIt) {
    SettingsPanel& panel = StartScene();
    ui::CanvasGroup& group = *panel._canvasGroup.Get();
    EXPECT_FALSE(group.blocksRaycasts) << "hidden, it lets touches reach the game";
    GameObject* gear = SceneManager::activeScene()->FindByName("Start Screen Canvas/Settings");
    ASSERT_NE(gear, nullptr);
    // Raise calls the button's subscribers directly, so no touch has to find its way through the
    // canvas groups.
    gear->GetComponent<ui::Button>()->onClick.Raise();
    Frames(30);
    EXPECT_TRUE(panel.isOpen());
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_TRUE(group.interactable && group.blocksRaycasts);
    EXPECT_FLOAT_EQ(panel._panel->localScale().x, 1.0f);

    // The path names each parent down to the button, so renaming or moving any object along it
    // makes the lookup fail.
    GameObject* close = SceneManager::activeScene()->FindByName("Settings Canvas/Settings Panel/Body/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<ui::Button>()->onClick.Raise();
    Frames(30);
    EXPECT_FALSE(panel.isOpen());
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    EXPECT_FALSE(group.blocksRaycasts);
    EXPECT_EQ(Events(), (std::vector<std::string>{"settings_panel_opened", "settings_panel_closed"}));
}

TEST_F(SettingsPanelTest, TheSwitchSlidesItsKnobAndTakesTheActiveColoursWhenOn) {
    SettingsPanel& panel = StartScene();
    // Sound is on at the start, so the knob rests at plus kKnobTravel; off is the same distance on
    // the other side of the centre.
    SwitchToggle& toggle = *panel._soundSwitch.Get();
    Frames(20);
    EXPECT_FLOAT_EQ(toggle.uiHandleRectTransform->anchoredPosition().x, SwitchToggle::kKnobTravel);
    EXPECT_EQ(toggle.backgroundImage->color, toggle.backgroundActiveColor);
    EXPECT_EQ(toggle.handleImage->color, toggle.handleActiveColor);
    // Called on the switch itself rather than through the sound button, so the checks below
    // concern the switch's look alone.
    toggle.OnSwitch(false);
    Frames(20);
    EXPECT_FLOAT_EQ(toggle.uiHandleRectTransform->anchoredPosition().x, -SwitchToggle::kKnobTravel);
    EXPECT_EQ(toggle.backgroundImage->color, toggle.backgroundDefaultColor);
    EXPECT_EQ(toggle.handleImage->color, toggle.handleDefaultColor);
    // If both background colours were equal, the background checks above would pass in either
    // state.
    EXPECT_NE(toggle.backgroundDefaultColor, toggle.backgroundActiveColor);
}

} // namespace
} // namespace sf::game::test
