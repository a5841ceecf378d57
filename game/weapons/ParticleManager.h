#pragma once
// Two indexed tables of one-shot effects, one for the scene and one for the screen-space layer.
// Callers name an effect by its index; a copy is made at a place and scale and removes itself
// when its particles are done.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"

namespace sf::game {

struct ParticleEffectTables;

class ParticleManager : public MonoSingleton<ParticleManager> {
public:
    std::vector<Template> particleEffects;
    std::vector<Template> UIParticleEffects;
    Transform* uiSpace = nullptr; // screen-space effects go under it; the scene root without one

    // Fills both tables from effect descriptions.
    void Fill(const ParticleEffectTables& tables);
    // From the game manager's initialisation; the tables and `uiSpace` come with the scene.
    void Init();

    // A copy of scene effect `index` at `pos`, unrotated, under the manager, its scale times
    // `scaleMultiplier`; null (logged) for an index outside the table. A copy that finished
    // playing under the manager is played again instead of making a new one, so steady firing
    // makes no objects.
    GameObject* Launch(int index, const Vec3& pos, float scaleMultiplier);
    // The same over the screen-space table; `autoDestroy` removes the copy after its effect's duration.
    GameObject* LaunchUI(int index, const Vec3& screenPos, float scaleMultiplier, bool autoDestroy);
    GameObject* LaunchEffect(const Template& effect, const Vec3& pos, float scaleMultiplier);
    GameObject* LaunchEffectUI(const Template& effect, const Vec3& screenPos, float scaleMultiplier, bool autoDestroy);

    void Update() override; // debug keys L, K and M launch screen-space effects 0, 1 and 2

private:
    // The world copies of one effect, kept when they finish to be played again.
    struct Copies {
        Vec3 scale{1.0f};              // the template's own
        Color startColor = Colors::white; // the template's own: a copy a caller recoloured plays in it again
        std::vector<Ref<GameObject>> made;
    };

    [[nodiscard]] static const Template* At(const std::vector<Template>& table, int index);
    static GameObject& Place(GameObject& copy, float scaleMultiplier);
    GameObject* LaunchKept(int index, const Vec3& pos, float scaleMultiplier);
    GameObject* Replay(Copies& copies, const Vec3& pos, float scaleMultiplier);

    std::vector<Copies> copies; // by scene effect index
};

} // namespace sf::game
