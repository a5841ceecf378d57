#pragma once
// The weapon display of the shop: one display object per weapon version (the plain weapon at
// index 2k, its skin at 2k + 1), the shown one's name typed in with scrambled digits, and for a
// skin the bonus it stands for ("+2 Income", "+2 Damage", "+2 Range") fading in under it.

#include "engine/core/Event.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/weapons/WeaponDef.h"

#include <string>
#include <string_view>
#include <vector>

namespace sf {
class Transform;
} // namespace sf

namespace sf::ui {
class CanvasGroup;
class Text;
} // namespace sf::ui

namespace sf::game {

struct WeaponTable;

class GunSelector : public MonoSingleton<GunSelector> {
public:
    static constexpr float kPunch = 0.1f;         // of the scale, on each axis
    static constexpr float kPunchDuration = 0.2f; // seconds
    static constexpr float kTypeDuration = 0.4f;
    static constexpr float kBuffFadeDuration = 0.2f;

    std::vector<Ref<GameObject>> guns; // plain at 2k, skinned at 2k + 1; empty until first shown
    std::vector<std::string> gunNames; // same indexing as guns
    Ref<ui::Text> gunNameDisplayText;
    Ref<ui::Text> gunBuffText;
    Ref<ui::CanvasGroup> buffCanvas;
    Event<int> OnGunSelected; // after every shown display, with its index: the shop stores the choice

    // The name and buff labels at the top of `canvas`, on a selector object of their own.
    static GunSelector& Create(GameObject& canvas);
    // A display per weapon and skin of `table` on `stand`, centred on it so it turns about its
    // middle; each display is built the first time it is shown, so the shop opens without
    // building thirty weapons.
    void BuildDisplays(const WeaponTable& table, Transform& stand);

    // Shows display `index` alone, has the choice saved, types its name and shows or hides the
    // skin's bonus. An index outside the displays is refused (logged).
    void SelectGun(int index);

    // What a skin stands for: the text of the buff label for display `index`; empty for a plain
    // weapon.
    [[nodiscard]] static std::string_view BuffText(int index);
    // `text` with the first `progress` (0..1) of its visible characters typed and the rest shown
    // as random digits, into `out`; tags stay whole and spaces stay spaces.
    static void TypeInto(std::string& out, std::string_view text, float progress);

private:
    void TypeName(int index);
    GameObject* Display(int index);
    void ShowBuff(int index);

    std::string typed;                  // the name as typed so far, kept so typing does not allocate
    std::vector<WeaponDef> displayDefs; // what guns[i] shows, built on first sight
    Ref<Transform> displayStand;
};

} // namespace sf::game
