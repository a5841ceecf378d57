/*
 * Shows a stickmen count as a row of marks that slides under a fixed pointer. Create builds the
 * strip invisible, Init works out the counts at which weapons are reached, replaces the marks and
 * fades the strip in, and UpdateProgress slides it to a new count and names the weapon. The marks'
 * sprites point into weaponIcons, so that vector must keep its size while marks exist. Marks are
 * found by count and names by weapon, and waypoints links the two, which is why Init fills them
 * together.
 */
#include "game/weapons/GunProgressionSlide.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteKit.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Palette.h"

#include <algorithm>
#include <cmath>

namespace sf::game {
namespace {

constexpr Vec2 kAreaSize{1000.0f, 280.0f};
constexpr Vec2 kAreaPlace{0.0f, -480.0f}; // under the level label and the money counter
constexpr float kStripY = 40.0f;
constexpr float kFadeWidth = 120.0f; // canvas units over which a mark fades at the ends
constexpr Vec2 kWaypointSize{80.0f, 80.0f};
constexpr Vec2 kIconSize{74.0f, 74.0f};
constexpr Vec2 kStepSize{12.0f, 36.0f};

// The canvas group lets Refresh fade a mark together with its children, without touching the
// colour it sets on the image.
ui::Image& AddImage(GameObject& o, std::string_view sprite, Vec2 size, const Color& color) {
    ui::RectTransform::Of(o).SetSize(size);
    ui::Image& image = o.AddComponent<ui::Image>();
    image.sprite = ui::SpriteKit::Get(sprite);
    image.color = color;
    image.raycastTarget = false; // touches through the strip still steer
    o.AddComponent<ui::CanvasGroup>();
    return image;
}

// A disc in the team colour holding the weapon's icon.
void WeaponMark(GameObject& o) {
    AddImage(o, "circle", kWaypointSize, Palette::Current().team);
    // Starts clear, so a weapon whose picture has not arrived shows a bare disc. ShowIcon finds
    // this image as child 0 and turns it white.
    ui::Image& icon = ui::UiFactory::CreateImage(o, "Icon", "white", kIconSize, Colors::clear);
    icon.preserveAspect = true;
    icon.raycastTarget = false;
}

void StepMark(GameObject& o) {
    AddImage(o, "white", kStepSize, Palette::Current().progressAhead);
}

void SetMarkColor(GameObject& mark, const Color& color) {
    if (ui::Image* image = mark.GetComponent<ui::Image>()) image->color = color;
}

} // namespace

GunProgressionSlide& GunProgressionSlide::Create(GameObject& canvas) {
    GameObject& area = ui::UiFactory::CreateRect(canvas, "Gun Progression", kAreaSize);
    ui::RectTransform& rect = ui::RectTransform::Of(area);
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition(kAreaPlace);
    GunProgressionSlide& slide = area.AddComponent<GunProgressionSlide>();
    ui::CanvasGroup& group = area.AddComponent<ui::CanvasGroup>();
    group.alpha = 0.0f; // nothing to show until the ladder is known
    slide.stripGroup = group;

    GameObject& back =
        ui::UiFactory::CreatePanel(area, "Back", {kAreaSize.x, 120.0f}, Color(0.0f, 0.0f, 0.0f, 0.35f));
    ui::RectTransform::Of(back).SetAnchoredPosition({0.0f, kStripY});
    back.GetComponent<ui::Image>()->raycastTarget = false;
    // The marks are placed relative to this rect, so moving it alone slides them past the pointer,
    // which is its sibling.
    GameObject& strip = ui::UiFactory::CreateRect(area, "Strip", {0.0f, 0.0f});
    ui::RectTransform& stripRect = ui::RectTransform::Of(strip);
    stripRect.SetAnchoredPosition({0.0f, kStripY});
    slide.sliderTrasform = stripRect;
    ui::Image& needle = ui::UiFactory::CreateImage(area, "Pointer", "white", {8.0f, 110.0f},
                                                   Palette::Current().progressReached);
    needle.raycastTarget = false;
    ui::RectTransform::Of(needle.gameObject()).SetAnchoredPosition({0.0f, kStripY});

    ui::Text& name = ui::UiFactory::CreateLabel(area, "Weapon Name", "", 72.0f, {kAreaSize.x, 90.0f});
    ui::RectTransform::Of(name.gameObject()).SetAnchoredPosition({0.0f, -70.0f});
    name.raycastTarget = false;
    name.Reserve(64);
    slide.weaponNameText = name;

    slide.waypoint = Template("Waypoint", WeaponMark);
    slide.progress = Template("Progress", StepMark);
    return slide;
}

void GunProgressionSlide::Init(int maxStickmenCount, const std::vector<Rung>& guns,
                               std::vector<Image> icons) {
    // Each weapon begins one past the slots of the one before: slots 4 and 6 give the waypoints 0,
    // 5 and 7, one entry more than there are names. With a maximum of 6 the marks end at 6, so 7
    // gets none.
    waypoints.assign(1, 0);
    names.clear();
    for (const Rung& gun : guns) {
        waypoints.push_back(gun.slotCount + 1);
        names.push_back(gun.name);
    }
    // Comes before the pictures are replaced, because the old marks' sprites still point at them.
    ClearMarks();
    weaponIcons = std::move(icons); // the marks' sprites point into it from here on
    weaponIcons.resize(std::max(weaponIcons.size(), names.size())); // never moves again: SetIcon fills in place
    // With no weapon remembered, the UpdateProgress(0) below sets the name without punching it.
    shownWeapon = -1;
    const int last = std::max(maxStickmenCount, 0);
    marks.reserve(static_cast<size_t>(last) + 1);
    size_t nextIcon = 0;
    for (int j = 0; j <= last; ++j)
        PlaceMark(j, std::find(waypoints.begin(), waypoints.end(), j) != waypoints.end(), nextIcon);
    UpdateProgress(0);
    if (ui::CanvasGroup* group = stripGroup.Get()) {
        Tweens::Kill(*group);
        Tweens::To(
            *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
            kSlideDuration);
    }
}

// The name and the marks' colours change at once, while the position follows over kSlideDuration.
// Without a strip the name is still updated.
void GunProgressionSlide::UpdateProgress(int currentProgress) {
    shownCount = currentProgress;
    if (ui::RectTransform* strip = sliderTrasform.Get()) {
        // Stops a slide still running, so that two tweens do not pull the strip to different
        // places. The new one starts from where the strip stands now.
        Tweens::Kill(*this);
        const float y = strip->anchoredPosition().y;
        const float from = strip->anchoredPosition().x;
        // Mark 5 lies at 5 * 40 = 200 on the strip, so count 5 slides the strip to -200, which
        // brings that mark under the pointer.
        Tweens::To(
            *this, [this, from] { return sliderTrasform ? sliderTrasform->anchoredPosition().x : from; },
            [this, y](float x) {
                if (ui::RectTransform* moving = sliderTrasform.Get()) moving->SetAnchoredPosition({x, y});
                // A mark's fade depends on its distance from the pointer, so it is worked out
                // again at each step of the slide.
                Refresh();
            },
            -kStep * static_cast<float>(currentProgress), kSlideDuration);
    }
    const int weapon = WeaponIndexAt(currentProgress);
    if (ui::Text* text = weaponNameText.Get(); text && weapon >= 0) {
        text->SetText(names[static_cast<size_t>(weapon)]);
        if (shownWeapon >= 0 && weapon != shownWeapon) {
            // A new weapon: its name jumps at the player.
            Tweens::Complete(text->transform());
            Tweens::PunchScale(text->transform(), Vec3(kNamePunch), kNamePunchDuration, 0.0f, 0.0f);
        }
    }
    shownWeapon = weapon;
    Refresh();
}

// Takes the last waypoint not above the count, which relies on ascending waypoints. With 0, 5 and
// 7, count 4 gives weapon 0, count 5 gives 1, and count 7 gives 2, clamped to 1.
int GunProgressionSlide::WeaponIndexAt(int count) const {
    if (names.empty()) return -1;
    int index = 0;
    for (size_t k = 0; k < waypoints.size(); ++k)
        if (waypoints[k] <= count) index = static_cast<int>(k);
    // The last waypoint lies one past the top weapon's slots: a count there still shows the top
    // weapon rather than a name that does not exist.
    return std::min(index, static_cast<int>(names.size()) - 1);
}

GameObject* GunProgressionSlide::Mark(int count) const {
    return count >= 0 && count < markCount() ? marks[static_cast<size_t>(count)].Get() : nullptr;
}

void GunProgressionSlide::ClearMarks() {
    for (const Ref<GameObject>& mark : marks) {
        if (GameObject* o = mark.Get()) {
            o->SetActive(false); // gone from this frame's picture: its icon's pixels are already freed
            scene().Destroy(*o);
        }
    }
    marks.clear();
}

// Call it for counts in ascending order from 0: the mark is appended, and its index in marks is
// later taken as its count.
void GunProgressionSlide::PlaceMark(int count, bool isWaypoint, size_t& nextIcon) {
    ui::RectTransform* strip = sliderTrasform.Get();
    if (!strip) return;
    GameObject& mark = scene().Instantiate(isWaypoint ? waypoint : progress, &strip->transform());
    ui::RectTransform::Of(mark).SetAnchoredPosition({kStep * static_cast<float>(count), 0.0f});
    marks.push_back(mark);
    if (!isWaypoint) return;
    const size_t icon = nextIcon++;
    if (icon < weaponIcons.size()) ShowIcon(mark, weaponIcons[icon]);
}

// Weapon k's mark stands at waypoints[k], so with the waypoints 0, 5 and 7 weapon 1's picture goes
// on mark 5. A weapon whose waypoint lies past the last mark has its picture stored but not shown.
void GunProgressionSlide::SetIcon(int weaponIndex, Image icon) {
    if (weaponIndex < 0 || weaponIndex >= static_cast<int>(names.size())) return;
    Image& picture = weaponIcons[static_cast<size_t>(weaponIndex)];
    picture = std::move(icon);
    if (GameObject* mark = Mark(waypoints[static_cast<size_t>(weaponIndex)])) ShowIcon(*mark, picture);
}

// The picture must be an element of weaponIcons, not a temporary, because the sprite keeps its
// address.
void GunProgressionSlide::ShowIcon(GameObject& mark, const Image& picture) {
    Transform* holder = mark.transform().childCount() > 0 ? &mark.transform().GetChild(0) : nullptr;
    ui::Image* image = holder ? holder->gameObject().GetComponent<ui::Image>() : nullptr;
    if (!image || !picture.IsValid()) return; // headless: a mark without an icon
    image->sprite = Sprite{&picture, 0, 0, picture.width, picture.height};
    image->color = Colors::white;
}

void GunProgressionSlide::Refresh() {
    const ui::RectTransform* strip = sliderTrasform.Get();
    const float offset = strip ? strip->anchoredPosition().x : 0.0f;
    for (size_t j = 0; j < marks.size(); ++j) {
        GameObject* mark = marks[j].Get();
        if (!mark) continue;
        const float x = std::abs(kStep * static_cast<float>(j) + offset);
        // Marks are opaque up to 440 - 120 = 320 units from the pointer, eight steps to a side.
        // One at 400 gets 40 / 120, about a third, and one at 440 gets nothing.
        const float alpha = std::clamp((kVisibleHalfWidth - x) / kFadeWidth, 0.0f, 1.0f);
        // A faded-out mark is switched off but kept, so it can come back when the strip slides the
        // other way.
        mark->SetActive(alpha > 0.0f);
        if (ui::CanvasGroup* group = mark->GetComponent<ui::CanvasGroup>()) group->alpha = alpha;
        // The current count itself is reached too, and a reached weapon mark gives up its team
        // colour.
        const bool reached = static_cast<int>(j) <= shownCount;
        const bool isWaypoint =
            std::find(waypoints.begin(), waypoints.end(), static_cast<int>(j)) != waypoints.end();
        SetMarkColor(*mark, reached      ? Palette::Current().progressReached
                            : isWaypoint ? Palette::Current().team
                                         : Palette::Current().progressAhead);
    }
}

} // namespace sf::game
