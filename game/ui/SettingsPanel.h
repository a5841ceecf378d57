#pragma once
// The settings overlay of the start screen: haptics and sound on or off, one of three graphics
// quality levels on a three-step slider, and the application's version. Every choice is stored
// at once and takes effect at once: the switches through the data manager, which the audio
// manager, the music and the haptics read at every request; the quality through the engine.
//
//   SettingsPanel::Create(scene, startScreen); // the gear button on the start screen opens it

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Image.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"

namespace sf {
class Scene;
} // namespace sf

namespace sf::ui {
class Button;
class CanvasGroup;
class Image;
class Slider;
class Text;
} // namespace sf::ui

namespace sf::game {

class SwitchToggle;

class SettingsPanel : public MonoSingleton<SettingsPanel> {
public:
    static constexpr int kSortOrder = 13;     // over the start screen, whose button opens it
    static constexpr int kLowestLevel = 1;    // "Low"; the engine's levels 1..3 are the slider's steps
    static constexpr int kHighestLevel = 3;   // "High"
    static constexpr float kChosenLabelScale = 1.85f;

    // [Scene references]
    Ref<ui::Button> _hapticsButton, _soundButton;
    Ref<ui::Image> _hapticsIcon, _soundIcon;
    Sprite _hapticsOnSprite, _hapticsOffSprite, _soundOnSprite, _soundOffSprite;
    Ref<SwitchToggle> _hapticsSwitch, _soundSwitch;
    Ref<ui::Slider> _qualitySlider;                  // 0, 1, 2
    std::array<Ref<ui::Text>, 3> _qualityLevelTexts; // low, mid, high
    Color _activeColor, _inactiveColor;              // the switch buttons' backgrounds, on and off
    Ref<Transform> _panel;
    Ref<ui::Text> _versionText;

    // [State]
    bool _isHapticsOn = true;
    bool _isSoundOn = true;
    int _qualityLevel = 3;
    bool _isInitialized = false;
    Ref<ui::CanvasGroup> _canvasGroup; // the overlay's fade group, taken from its own object

    // The hidden overlay on a canvas of its own and its gear button on `startScreen`.
    static SettingsPanel& Create(Scene& scene, GameObject& startScreen);
    // The stored "QualityLevel" given to the engine; nothing when none is stored, so the device's
    // own choice stands.
    static void ApplyStoredQuality();
    // Slider value 0 is level 1 "Low", 1 is 2 "Mid", anything else 3 "High".
    [[nodiscard]] static int LevelOfSliderValue(float value);
    [[nodiscard]] static const char* NameOfLevel(int level);

    void Awake() override;
    void Start() override;
    void OpenPanel();
    void ClosePanel();
    void ToggleHaptics();
    void ToggleSound();
    void HandleQualityChange();

    [[nodiscard]] bool isOpen() const noexcept { return open; }

private:
    void InitPanel();
    void ShowSwitch(ui::Button* button, ui::Image* icon, SwitchToggle* toggle, bool on, const Sprite& onSprite,
                    const Sprite& offSprite) const;
    static void Punch(ui::Button* button);
    static void Click(float pitch);
    void ShowChosenLevel(int level, float duration);

    bool open = false;
};

} // namespace sf::game
