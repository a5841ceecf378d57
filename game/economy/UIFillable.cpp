/*
 * Builds the weapon bar, finds the weapon it stands on by replaying the won levels, and animates
 * the gain of the current one. Create makes the widgets only; fillableDatas has to be filled
 * before Init, which derives the state and paints it. AddProgression then moves the count at once
 * and lets the picture catch up, and a full bar goes on through CompleteRoutine to Reveal. The
 * index stays on the finished weapon all that time and moves on when InitValues runs again.
 */
#include "game/economy/UIFillable.h"

#include "engine/prefs/Prefs.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextPunch.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/SceneController.h"

#include <algorithm>

namespace sf::game {
namespace {

const Color kSilhouette{0.0f, 0.0f, 0.0f, 1.0f};
const Color kUnlockedStart{1.0f, 0.85f, 0.2f, 1.0f}; // the caption turns white as it pops

// Takes the pixel image of an entry, not the ui::Image widget. An entry without pixels shows the
// lock icon instead. Otherwise the sprite is built on the picture's address, so the entries of
// fillableDatas should stay in place while one is on screen.
Sprite SpriteOf(const Image& picture) {
    if (picture.width <= 0 || picture.height <= 0) return ui::SpriteKit::Get("lock");
    return Sprite{&picture, 0, 0, picture.width, picture.height};
}

std::string Percentage(float fraction) {
    return Extentions::FormatFloat(fraction * 100.0f, "0") + "%";
}

} // namespace

UIFillable& UIFillable::Create(GameObject& parent, Vec2 size) {
    using ui::UiFactory;
    GameObject& root = UiFactory::CreateRect(parent, "UI Fillable", size);
    UIFillable& bar = root.AddComponent<UIFillable>();
    // The picture takes 62% of the height and is shifted up by 14%: a widget of 500 by 1000 gets a
    // picture of 500 by 620 at y 140. Silhouette and fill share both values, so the fill lies
    // exactly over the silhouette.
    const Vec2 picture{size.x, size.y * 0.62f};
    const float pictureY = size.y * 0.14f;

    ui::Image& silhouette = UiFactory::CreateImage(root, "Black Preview", "lock", picture, kSilhouette);
    silhouette.preserveAspect = true;
    ui::RectTransform::Of(silhouette.gameObject()).SetAnchoredPosition({0.0f, pictureY});
    bar.blackPreviewImage = silhouette;
    ui::Image& fill = UiFactory::CreateImage(root, "Fillable Image", "lock", picture);
    fill.type = ui::Image::Type::Filled;
    fill.fillMethod = ui::Image::FillMethod::Horizontal;
    fill.preserveAspect = true;
    fill.fillAmount = 0.0f;
    ui::RectTransform::Of(fill.gameObject()).SetAnchoredPosition({0.0f, pictureY});
    bar.fillableImage = fill;

    GameObject& blast = UiFactory::CreateImage(root, "Complete Blast", "rays", {size.x * 1.3f, size.x * 1.3f},
                                               Color(1.0f, 0.9f, 0.4f, 0.8f))
                            .gameObject();
    ui::RectTransform::Of(blast).SetAnchoredPosition({0.0f, pictureY});
    blast.transform().SetSiblingIndex(0); // behind the picture
    blast.SetActive(false);
    bar.completeBlastEffect = blast;

    GameObject& area = UiFactory::CreateRect(root, "Percentage Area", {size.x, size.y * 0.22f});
    ui::RectTransform::Of(area).SetAnchoredPosition({0.0f, -size.y * 0.32f});
    bar.percentageArea = area.transform();
    ui::Text& percent = UiFactory::CreateLabel(area, "Percentage", "0%", 96.0f, {size.x, size.y * 0.22f});
    percent.Reserve(8);
    bar.percentageText = percent;

    // Lies over the same strip as the percentage, hence the scale of zero: while CompleteRoutine
    // shrinks the percentage away, Reveal grows this layer in its stead.
    GameObject& nameLayer = UiFactory::CreateRect(root, "Weapon Name Layer", {size.x, size.y * 0.34f});
    ui::RectTransform::Of(nameLayer).SetAnchoredPosition({0.0f, -size.y * 0.3f});
    nameLayer.transform().SetLocalScale(Vec3(0.0f));
    bar.weponNameLayer = nameLayer.transform();
    ui::Text& caption =
        UiFactory::CreateLabel(nameLayer, "Unlocked", "NEW WEAPON UNLOCKED!", 64.0f, {size.x, 90.0f});
    caption.color = kUnlockedStart;
    ui::RectTransform::Of(caption.gameObject()).SetAnchoredPosition({0.0f, 60.0f});
    bar.unlockedText = caption;
    ui::Text& name = UiFactory::CreateLabel(nameLayer, "Weapon Name", "", 100.0f, {size.x, 120.0f});
    ui::RectTransform::Of(name.gameObject()).SetAnchoredPosition({0.0f, -50.0f});
    bar.weponNameText = name;
    return bar;
}

void UIFillable::Init() {
    InitValues();
    // When the bar is skipped the index may equal the entry count, or the list may be empty, and
    // the lookup below would read past the end.
    if (skipUIFillable) return;
    const FillableData& entry = fillableDatas[static_cast<size_t>(currentFillableDataIndex)];
    if (ui::Image* silhouette = blackPreviewImage.Get()) {
        silhouette->sprite = SpriteOf(entry.fillableImage);
        silhouette->color = kSilhouette;
    }
    if (ui::Image* fill = fillableImage.Get()) fill->sprite = SpriteOf(entry.fillableImage);
    ShowFill(static_cast<float>(progressionCount), entry.neededFillCount);
}

// Replays n - 1 won levels, moving to the next weapon whenever the need is met. With needs of 3
// and 5 and n = 5, three steps complete weapon 0 and the fourth is left over, giving index 1 and
// progression 1. Needs below 1 would never match, because count is at least 1 at each comparison.
void UIFillable::InitValues() {
    progressionCount = 0;
    currentFillableDataIndex = 0;
    skipUIFillable = fillableDatas.empty();
    const SceneController* controller = SceneController::Instance();
    // Without a scene controller the level reads as 1 and is treated like the first level.
    int n = controller ? controller->levelNoText : 1;
    if (n == 1) n = 5; // the first level counts as if four were done
    const int last = static_cast<int>(fillableDatas.size()) - 1;
    int count = 1;
    if (n >= 2 && !skipUIFillable) {
        progressionCount = count;
        for (int step = 1; step <= n - 1; ++step) {
            const int need = fillableDatas[static_cast<size_t>(currentFillableDataIndex)].neededFillCount;
            // The last weapon is complete, so the index goes one past the end, which
            // NeededFillCount answers with 0. A single weapon with a need of 3 gets here at n = 4.
            if (currentFillableDataIndex == last && count == need) {
                progressionCount = 0;
                currentFillableDataIndex = last + 1;
                skipUIFillable = true;
                break;
            }
            if (count == need) {
                ++currentFillableDataIndex;
                count = 0;
                progressionCount = 0;
            }
            // Leaves before the level now being played is counted. With a first need of 3 and n =
            // 4, the next weapon therefore starts at 0, not 1.
            if (step == n - 1) break;
            progressionCount = ++count;
        }
    }
    if (fillableDatas.empty()) currentFillableDataIndex = 0;
    if (skipUIFillable) Hide();
    // Rewritten on each run, so both keys follow the derived state: three weapons, all unlocked,
    // store 3 and 1. An empty list stores index 0 and sets the flag too.
    Prefs::SetInt("FillableCurrentWeaponIndex", currentFillableDataIndex);
    Prefs::SetInt("AllWeaponsUnlocked", skipUIFillable ? 1 : 0);
}

// The count is final when this returns; only the picture lags behind. The need is captured by
// value so that the fill and its end are measured against the weapon that was current at the call.
// A need of 0 means no weapon is left, and the call does nothing.
void UIFillable::AddProgression(int progression) {
    const int need = NeededFillCount();
    if (need <= 0) return;
    const float from = static_cast<float>(progressionCount);
    progressionCount += progression;
    Tweens::Value(scene(), from, static_cast<float>(progressionCount), kFillTime, [this, need](float f) {
        ShowFill(f, need);
    })
        .SetTarget(*this)
        .OnComplete([this, need] { AskForSkinOffer(need); });
    // Decided now, not when the fill ends: the reveal follows the fill.
    if (progressionCount >= need) CompleteFillable(kFillTime);
}

// Runs when the fill ends, with the new total already in progressionCount. On weapon 1 with a need
// of 3, a total of 1 raises true, 2 raises false and 3 raises nothing; on weapon 0 a total of 1
// raises false.
void UIFillable::AskForSkinOffer(int need) {
    // One step into a later weapon means the one before it was completed a level ago.
    if (progressionCount == 1 && currentFillableDataIndex != 0)
        OnSkinOfferAsked.Raise(true);
    else if (progressionCount < need)
        OnSkinOfferAsked.Raise(false);
}

void UIFillable::CompleteFillable(float delay) {
    StartRoutine(CompleteRoutine(delay));
}

// The delay gives the fill time to finish before the event and the animation. Reveal hangs on the
// scale tween of the fill image, so without that image the event is still raised but no name
// appears.
Routine UIFillable::CompleteRoutine(float delay) {
    co_await Wait{delay};
    if (GameManager* gm = GameManager::Instance()) gm->OnUIFillableCompleted.Raise(currentFillableDataIndex);
    if (ui::Image* silhouette = blackPreviewImage.Get())
        Tweens::Scale(silhouette->transform(), 1.2f, 0.4f).SetEase(textAppearCurve);
    if (Transform* area = percentageArea.Get()) Tweens::Scale(*area, 0.0f, 0.6f);
    if (ui::Image* fill = fillableImage.Get())
        Tweens::Scale(fill->transform(), 1.2f, 0.4f).SetEase(textAppearCurve).OnComplete([this] {
            Reveal();
        });
}

void UIFillable::Reveal() {
    if (GameObject* blast = completeBlastEffect.Get()) blast->SetActive(true);
    const int index = currentFillableDataIndex;
    if (ui::Text* name = weponNameText.Get(); name && index < static_cast<int>(fillableDatas.size()))
        name->SetText(fillableDatas[static_cast<size_t>(index)].gunName);
    if (ui::Text* caption = unlockedText.Get()) ui::TextPunch::Characters(*caption, {.stagger = 0.0025f});
    if (Transform* layer = weponNameLayer.Get()) Tweens::Scale(*layer, 1.0f, 0.3f).SetEase(textAppearCurve);
}

int UIFillable::NeededFillCount() const {
    if (currentFillableDataIndex >= static_cast<int>(fillableDatas.size())) return 0;
    return fillableDatas[static_cast<size_t>(currentFillableDataIndex)].neededFillCount;
}

// The count can run past the need: 4 steps of 3 give 0 here, not -1.
int UIFillable::RemainingSteps() const {
    const int need = NeededFillCount();
    return need > progressionCount ? need - progressionCount : 0;
}

float UIFillable::shownFill() const {
    const ui::Image* fill = fillableImage.Get();
    return fill ? fill->fillAmount : 0.0f;
}

// A need of 0 or less counts as full, which also avoids the division.
void UIFillable::ShowFill(float done, int need) {
    // Steps past the need (a video's early unlock) still show a full bar, not 133%.
    const float fraction = need > 0 ? std::min(done / static_cast<float>(need), 1.0f) : 1.0f;
    if (ui::Image* fill = fillableImage.Get()) fill->fillAmount = fraction;
    if (ui::Text* text = percentageText.Get()) text->SetText(Percentage(fraction));
}

void UIFillable::Hide() {
    transform().SetLocalScale(Vec3(0.0f));
    gameObject().SetActive(false);
}

} // namespace sf::game
