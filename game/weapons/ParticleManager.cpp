/*
 * Turns effect descriptions into templates and launches copies of them by index, so Fill has to
 * run before a launch can find anything. Launch checks the index, then LaunchKept asks Replay for
 * a finished copy and instantiates a new one only if there is none. The screen-space launches, and
 * LaunchEffect when called directly, make a new copy each time.
 */
#include "game/weapons/ParticleManager.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/weapons/ParticleEffectTables.h"

namespace sf::game {
namespace {

std::vector<Template> Templates(const std::vector<ParticleEffectDef>& defs) {
    std::vector<Template> templates;
    templates.reserve(defs.size());
    for (const ParticleEffectDef& def : defs) {
        // The emitter is worked out once per effect and held by value, so the template does not
        // depend on `defs` after this returns.
        templates.emplace_back(def.name, [emitter = def.ToEmitter()](GameObject& root) {
            root.AddComponent<ParticleSystem>(emitter);
        });
    }
    return templates;
}

} // namespace

void ParticleManager::Fill(const ParticleEffectTables& tables) {
    particleEffects = Templates(tables.particleEffects);
    UIParticleEffects = Templates(tables.UIParticleEffects);
}

void ParticleManager::Init() {}

const Template* ParticleManager::At(const std::vector<Template>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size()) || !table[static_cast<size_t>(index)].IsValid()) {
        Log::Warning("Particle Manager: Effect index is out of range");
        return nullptr;
    }
    return &table[static_cast<size_t>(index)];
}

// Multiplies the scale the copy has now, so it must be applied once, to a copy still at its
// template's scale: 1.5 applied twice would give 2.25.
GameObject& ParticleManager::Place(GameObject& copy, float scaleMultiplier) {
    copy.transform().SetLocalScale(copy.transform().localScale() * scaleMultiplier);
    return copy;
}

GameObject* ParticleManager::Launch(int index, const Vec3& pos, float scaleMultiplier) {
    // At is called for its check and warning; LaunchKept takes the index, which also finds the
    // kept copies.
    return At(particleEffects, index) ? LaunchKept(index, pos, scaleMultiplier) : nullptr;
}

GameObject* ParticleManager::LaunchUI(int index, const Vec3& screenPos, float scaleMultiplier, bool autoDestroy) {
    const Template* effect = At(UIParticleEffects, index);
    return effect ? LaunchEffectUI(*effect, screenPos, scaleMultiplier, autoDestroy) : nullptr;
}

GameObject* ParticleManager::LaunchEffect(const Template& effect, const Vec3& pos, float scaleMultiplier) {
    if (!effect.IsValid()) return nullptr;
    return &Place(scene().Instantiate(effect, pos, Quat(1.0f, 0.0f, 0.0f, 0.0f), &transform()), scaleMultiplier);
}

GameObject* ParticleManager::LaunchKept(int index, const Vec3& pos, float scaleMultiplier) {
    copies.resize(particleEffects.size());
    Copies& kept = copies[static_cast<size_t>(index)];
    if (GameObject* again = Replay(kept, pos, scaleMultiplier)) return again;
    // Made at multiplier 1 so the template's own scale can be read off before Place changes it.
    // With a template scale of 2 and a multiplier of 1.5, 2 is kept and 3 is shown; a replay at 1
    // is then back at 2.
    GameObject* copy = LaunchEffect(particleEffects[static_cast<size_t>(index)], pos, 1.0f);
    if (!copy) return nullptr;
    ParticleSystem* system = copy->GetComponent<ParticleSystem>();
    // Read before the caller receives the copy and can recolour it. If all earlier copies were
    // destroyed, the values are taken afresh from the new one.
    if (kept.made.empty()) {
        kept.scale = copy->transform().localScale();
        if (system) kept.startColor = system->main.startColor;
    }
    // Finished, it waits switched off to be played again.
    if (system) system->main.stopAction = ParticleStopAction::Disable;
    kept.made.push_back(*copy);
    return &Place(*copy, scaleMultiplier);
}

// A copy that finished and still sits under the manager (a caller may have moved it onto an
// object of its own) plays again from `pos`.
GameObject* ParticleManager::Replay(Copies& kept, const Vec3& pos, float scaleMultiplier) {
    // A copy destroyed elsewhere leaves an empty Ref. Dropping those first is what lets the loop
    // use each copy without a null check.
    std::erase_if(kept.made, [](const Ref<GameObject>& copy) { return !copy; });
    for (const Ref<GameObject>& made : kept.made) {
        GameObject* copy = made.Get();
        if (copy->activeSelf() || copy->transform().parent() != &transform()) continue;
        Transform& t = copy->transform();
        t.SetPosition(pos);
        t.SetLocalRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.SetLocalScale(kept.scale * scaleMultiplier);
        ParticleSystem* system = copy->GetComponent<ParticleSystem>();
        if (system) system->main.startColor = kept.startColor; // before it plays: its burst comes at once
        copy->SetActive(true);
        if (system) system->Play();
        return copy;
    }
    return nullptr;
}

GameObject* ParticleManager::LaunchEffectUI(const Template& effect, const Vec3& screenPos, float scaleMultiplier,
                                            bool autoDestroy) {
    // Copies made here keep the Destroy stop action from ToEmitter, as only LaunchKept changes it
    // to Disable.
    if (!effect.IsValid()) return nullptr;
    GameObject& copy = Place(scene().Instantiate(effect, screenPos, Quat(1.0f, 0.0f, 0.0f, 0.0f), uiSpace), scaleMultiplier);
    if (autoDestroy)
        if (const ParticleSystem* system = copy.GetComponent<ParticleSystem>()) scene().Destroy(copy, system->duration());
    return &copy;
}

void ParticleManager::Update() {
    constexpr Key keys[] = {Key::L, Key::K, Key::M};
    for (int i = 0; i < 3; ++i) {
        if (!Input::GetKeyDown(keys[i])) continue;
        // An index the table lacks comes back as null after the warning in At, so a name is logged
        // only for a real launch.
        if (const GameObject* launched = LaunchUI(i, Vec3(0.0f), 1.0f, true)) Log::Info(launched->name());
    }
}

} // namespace sf::game
