#pragma once
// The progress bar towards the next weapon on the success panel: a black silhouette that fills
// with the weapon's picture step by step, a percentage under it, and the reveal of the weapon's
// name when it is full. It keeps no counter of its own: at every level start its state is worked
// out again from the analytics level number, each won level being one step.

#include "engine/core/Event.h"
#include "engine/core/Image.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/tween/AnimationCurve.h"

#include <string>
#include <vector>

namespace sf::ui {
class Image;
class Text;
} // namespace sf::ui

namespace sf::game {

// One unlockable weapon, in unlock order.
struct FillableData {
    Image fillableImage;     // the weapon's picture, silhouette and fill; empty headless
    int neededFillCount = 1; // steps that unlock it, >= 1
    std::string gunName;
};

class UIFillable : public MonoSingleton<UIFillable> {
public:
    static constexpr float kFillTime = 0.6f;

    int progressionCount = 0;         // steps done on the current weapon
    int currentFillableDataIndex = 0; // the weapon being filled; the entry count once all are unlocked
    std::vector<FillableData> fillableDatas;
    bool skipUIFillable = false; // every weapon is unlocked: the success panel skips the bar

    Ref<ui::Image> blackPreviewImage;
    Ref<ui::Image> fillableImage;
    Ref<Transform> percentageArea;
    Ref<ui::Text> percentageText;
    Ref<GameObject> completeBlastEffect;
    Ref<Transform> weponNameLayer;
    Ref<ui::Text> weponNameText;
    Ref<ui::Text> unlockedText;
    AnimationCurve textAppearCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // When a fill ends short of full: true when the weapon before was unlocked one level ago (its
    // skin is offered), false otherwise; a bar filled to the top asks nothing.
    Event<bool> OnSkinOfferAsked;

    // The widget, `size` wide and high, under `parent`.
    static UIFillable& Create(GameObject& parent, Vec2 size);

    void Init();
    void InitValues();
    void AddProgression(int progression);
    void CompleteFillable(float delay);

    // Steps still missing on the weapon being filled; 0 when every weapon is unlocked.
    [[nodiscard]] int RemainingSteps() const;
    [[nodiscard]] int NeededFillCount() const; // of the weapon being filled; 0 when none is left
    [[nodiscard]] float shownFill() const;     // the fill amount on screen, 0..1

private:
    void ShowFill(float done, int need);
    void AskForSkinOffer(int need);
    void Reveal();
    Routine CompleteRoutine(float delay);
    void Hide();
};

} // namespace sf::game
