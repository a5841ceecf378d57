/*
 * Presents weapons one at a time on a stand, with the name typed out and a skin's bonus below it.
 * BuildDisplays must come first: it lists plain looks and skins in turn, so weapon i has its plain
 * look at 2i and its skin at 2i + 1, and SelectGun, Display and BuffText share that index. A model
 * is built when first selected and later hidden rather than destroyed.
 */
#include "game/weapons/GunSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/core/Palette.h"
#include "game/weapons/WeaponModel.h"
#include "game/weapons/WeaponTable.h"

#include <algorithm>

namespace sf::game {
namespace {

constexpr Vec2 kNamePlace{0.0f, -260.0f};
constexpr Vec2 kBuffPlace{0.0f, -380.0f};

// The first byte of a UTF-8 character (not a continuation byte).
bool StartsCharacter(char c) {
    // In UTF-8 the two bytes of "é" are C3 and A9 in hex: C3 passes, while A9 has the top bits 10
    // and does not.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

ui::Text& Label(GameObject& parent, std::string_view name, float size, Vec2 place, const Color& color) {
    ui::Text& text = ui::UiFactory::CreateLabel(parent, name, "", size, {1000.0f, 130.0f});
    ui::RectTransform& rect = ui::RectTransform::Of(text.gameObject());
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition(place);
    text.color = color;
    text.raycastTarget = false;
    text.Reserve(64);
    return text;
}

// The middle of what the model draws moved onto the stand's origin: a weapon's origin is its grip.
void CentreOn(GameObject& model, const Transform& stand) {
    bool any = false;
    Bounds all{};
    for (const Renderer* r : model.GetComponentsInChildren<Renderer>()) {
        // The first box is taken as it is, so that the default box does not count towards the
        // middle.
        if (any)
            all.Encapsulate(r->worldBounds());
        else
            all = r->worldBounds();
        any = true;
    }
    if (!any) return;
    Transform& t = model.transform();
    // The centre is brought into the stand's space, where a direct child's local position is
    // measured. A centre at 0.3 on the stand's x axis moves the model by -0.3.
    t.SetLocalPosition(t.localPosition() - stand.InverseTransformPoint(all.center()));
}

} // namespace

GunSelector& GunSelector::Create(GameObject& canvas) {
    GameObject& host = ui::UiFactory::CreateFullScreen(canvas, "Gun Selector");
    GunSelector& selector = host.AddComponent<GunSelector>();
    selector.gunNameDisplayText = Label(host, "Gun Name", 96.0f, kNamePlace, Colors::white);
    GameObject& buff = ui::UiFactory::CreateFullScreen(host, "Buff");
    ui::CanvasGroup& group = buff.AddComponent<ui::CanvasGroup>();
    group.alpha = 0.0f;
    selector.buffCanvas = group;
    selector.gunBuffText = Label(buff, "Buff Text", 72.0f, kBuffPlace, Palette::Current().buffText);
    return selector;
}

void GunSelector::BuildDisplays(const WeaponTable& table, Transform& stand) {
    for (const Ref<GameObject>& display : guns)
        if (GameObject* o = display.Get()) scene().Destroy(*o);
    guns.clear();
    gunNames.clear();
    displayDefs.clear();
    displayStand = stand;
    for (size_t i = 0; i < table.weapons.size(); ++i) {
        // A weapon without a skin shows its plain look in the skin's place.
        displayDefs.push_back(table.weapons[i]);
        displayDefs.push_back(i < table.skins.size() ? table.skins[i] : table.weapons[i]);
    }
    // Empty references for now; Display fills one when its weapon is first selected.
    guns.resize(displayDefs.size());
    for (const WeaponDef& def : displayDefs)
        gunNames.push_back(def.name);
}

// The index must lie within guns, which SelectGun checks beforehand. The result is null when the
// stand is gone and the model was not built.
GameObject* GunSelector::Display(int index) {
    Ref<GameObject>& display = guns[static_cast<size_t>(index)];
    Transform* stand = displayStand.Get();
    if (!display && stand && static_cast<size_t>(index) < displayDefs.size()) {
        const WeaponDef& def = displayDefs[static_cast<size_t>(index)];
        GameObject& model = WeaponModel::Build(stand->gameObject(), def);
        CentreOn(model, *stand);
        display = model;
    }
    return display.Get();
}

// An index out of range is logged and changes nothing, which covers a call before BuildDisplays.
void GunSelector::SelectGun(int index) {
    if (index < 0 || index >= static_cast<int>(guns.size()) || index >= static_cast<int>(gunNames.size())) {
        Log::Warning("GunSelector: no weapon display " + std::to_string(index));
        return;
    }
    for (const Ref<GameObject>& display : guns)
        if (GameObject* o = display.Get()) o->SetActive(false);
    if (GameObject* shown = Display(index)) shown->SetActive(true);
    OnGunSelected.Raise(index);
    Tweens::Complete(transform());
    // Finishes the typing of the previous name, which would otherwise write into the same label.
    // It has to come before TypeName, or it would complete the new typing at once.
    Tweens::Complete(*this);
    Tweens::PunchScale(transform(), Vec3(kPunch), kPunchDuration, 0.0f, 0.0f);
    TypeName(index);
    ShowBuff(index);
}

// Odd indices are skins, and the three bonuses repeat from weapon to weapon: indices 1, 3 and 5
// give income, damage and range, and 7 % 6 = 1 gives income again.
std::string_view GunSelector::BuffText(int index) {
    if (index < 0 || index % 2 == 0) return {};
    switch (index % 6) {
    case 1:
        return "+2 Income";
    case 3:
        return "+2 Damage";
    default:
        return "+2 Range";
    }
}

// Counts the characters outside <...> tags, then copies the typed share of them and scrambles the
// rest. Tags are copied whole at any progress, and a '<' without a closing '>' counts as a
// character.
void GunSelector::TypeInto(std::string& out, std::string_view text, float progress) {
    size_t visible = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        if (StartsCharacter(text[i])) ++visible;
    }
    // Rounds down: "Pistol" at 0.5 has 3 of its 6 characters typed, so "Pis" is followed by three
    // random digits.
    const auto typedCount =
        static_cast<size_t>(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(visible));
    out.clear();
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                out.append(text.substr(i, close - i + 1));
                i = close;
                continue;
            }
        }
        if (StartsCharacter(text[i])) ++seen;
        // Spaces show from the start, so the word breaks stay in place while the letters are
        // scrambled.
        if (seen <= typedCount || text[i] == ' ') {
            out += text[i];
        } else if (StartsCharacter(text[i])) {
            // One digit stands for a whole character; the continuation bytes of an untyped one
            // match neither branch and are dropped.
            out += static_cast<char>('0' + Random::Range(0, 10));
        }
    }
}

void GunSelector::TypeName(int index) {
    ui::Text* text = gunNameDisplayText.Get();
    if (!text) return;
    // Shows the scrambled name right away, so the previous one does not stay until the tween's
    // first step.
    TypeInto(typed, gunNames[static_cast<size_t>(index)], 0.0f);
    text->SetText(typed);
    const Ref<ui::Text> label = *text;
    Tweens::Value(scene(), 0.0f, 1.0f, kTypeDuration,
                  [this, label, index](float progress) {
                      ui::Text* t = label.Get();
                      if (!t || index >= static_cast<int>(gunNames.size()))
                          return; // the displays were rebuilt
                      TypeInto(typed, gunNames[static_cast<size_t>(index)], progress);
                      t->SetText(typed);
                  })
        .SetTarget(*this)
        .SetEase(Ease::Linear);
}

void GunSelector::ShowBuff(int index) {
    const std::string_view buff = BuffText(index);
    if (ui::Text* text = gunBuffText.Get()) text->SetText(buff);
    ui::CanvasGroup* group = buffCanvas.Get();
    if (!group) return;
    // Stops an opposite fade still running; the new one starts from the current alpha.
    Tweens::Kill(*group);
    Tweens::To(
        *group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; },
        buff.empty() ? 0.0f : 1.0f, kBuffFadeDuration);
}

} // namespace sf::game
