#pragma once
// The HUD strip under the money counter that shows how many stickmen the weapon holds and which
// weapon that count stands for: one mark per count, a weapon mark with the weapon's icon where a
// weapon is reached, the current count under the pointer in the middle and the current weapon's
// name below. Marks far from the pointer fade out at the strip's ends.
//
//   slide->Init(maxCount, {{4, "Pistol"}, {6, "Revolver"}}, WeaponIcons::RenderAll(scene, defs));
//   slide->UpdateProgress(gun->stickmenCount());

#include "engine/core/Image.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace sf::ui {
class CanvasGroup;
class RectTransform;
class Text;
} // namespace sf::ui

namespace sf::game {

class GunProgressionSlide : public MonoSingleton<GunProgressionSlide> {
public:
    static constexpr float kStep = 40.0f;              // canvas units between two counts
    static constexpr float kSlideDuration = 0.2f;      // seconds
    static constexpr float kNamePunch = 0.35f;         // of the name's scale, when the weapon changes
    static constexpr float kNamePunchDuration = 0.35f; // seconds
    static constexpr float kVisibleHalfWidth = 440.0f; // marks farther from the pointer fade out

    // One weapon of the ladder as the strip needs it.
    struct Rung {
        int slotCount = 0;
        std::string name;
    };

    Ref<ui::RectTransform> sliderTrasform; // moved sideways; the marks are its children
    std::vector<int> waypoints;            // counts at which a weapon is reached; 0 for the first
    std::vector<std::string> names;        // by weapon
    Ref<ui::Text> weaponNameText;
    std::vector<Image> weaponIcons; // one per weapon in ladder order; an empty one shows no icon
    Template waypoint;              // a weapon mark: its first child is the icon's image
    Template progress;              // a plain step mark

    // The strip in its panel, anchored to the top of `canvas` under the money counter.
    static GunProgressionSlide& Create(GameObject& canvas);

    // Marks for the counts 0..maxStickmenCount; `guns` in ladder order. Replaces earlier marks.
    void Init(int maxStickmenCount, const std::vector<Rung>& guns, std::vector<Image> icons = {});
    // Puts weapon `weaponIndex`'s picture on its mark, for icons drawn after Init.
    void SetIcon(int weaponIndex, Image icon);
    // Slides the strip to `currentProgress` and names the weapon that count stands for.
    void UpdateProgress(int currentProgress);

    // The index into `names` of the weapon `count` stands for; -1 before Init.
    [[nodiscard]] int WeaponIndexAt(int count) const;
    [[nodiscard]] int markCount() const noexcept { return static_cast<int>(marks.size()); }
    [[nodiscard]] GameObject* Mark(int count) const;

private:
    void ClearMarks();
    void PlaceMark(int count, bool isWaypoint, size_t& nextIcon);
    static void ShowIcon(GameObject& mark, const Image& picture);
    // Fades the marks by their distance from the pointer and lights the ones reached.
    void Refresh();

    Ref<ui::CanvasGroup> stripGroup;    // hides the strip until Init
    std::vector<Ref<GameObject>> marks; // by count
    int shownCount = 0;
    int shownWeapon = -1; // -1: none shown since Init
};

} // namespace sf::game
