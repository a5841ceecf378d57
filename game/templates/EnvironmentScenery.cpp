/*
 * Lines the road with theme props, laid out by a hash, and reduces them to merged meshes. Supply
 * creates one inactive object per theme, and the first enabling of such an object runs Build.
 * Build shows the cached result for the same theme and road points if there is one; otherwise it
 * places the rows, merges the props, drops the loose ones and stores the outcome. PlaceRow picks
 * model, position, size and turn, and PlaceProp creates the objects. The road is looked up before
 * either route, because it is part of the cache key and bends the positions.
 */
#include "game/templates/EnvironmentScenery.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/spline/Spline.h"
#include "game/core/Level.h"
#include "game/core/RoadPath.h"
#include "game/level/EnvironmentManager.h"
#include "game/core/TemplateParts.h"
#include "game/templates/SceneryCache.h"

namespace sf::game {
namespace {

// A hash, not the game's random source: the scenery must not shift the seeded run.
float Unit(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// Few facets: hundreds of props stay within a few thousand triangles once merged.
std::shared_ptr<const Mesh> LowPoly(const std::string& shape) {
    static const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes{
        {"Box", std::make_shared<const Mesh>(Primitives::Box())},
        {"Sphere", std::make_shared<const Mesh>(Primitives::Sphere(0.5f, 7, 5, Faceting::Flat))},
        {"Cylinder", std::make_shared<const Mesh>(Primitives::Cylinder(0.5f, 1.0f, 6, Faceting::Flat))},
        {"Cone", std::make_shared<const Mesh>(Primitives::Cone(0.5f, 1.0f, 7, Faceting::Flat))}};
    const auto it = meshes.find(shape);
    // Names must match exactly, case included; null makes PlaceProp leave the part out.
    return it == meshes.end() ? nullptr : it->second;
}

} // namespace

void EnvironmentScenery::Supply(EnvironmentManager& manager, const EnvironmentThemes& themes) {
    for (const EnvironmentTheme& t : themes.themes) {
        GameObject& scenery = manager.gameObject().scene().CreateGameObject("Environment " + t.name);
        // Turned off before the component goes on: an OnEnable that ran before the theme is set
        // would find no props and still mark the scenery as built.
        scenery.SetActive(false);
        scenery.AddComponent<EnvironmentScenery>().theme = t;
        manager.environmentDatas.push_back({scenery, t.background, t.skyTop, t.ground, t.road, t.roadEdge});
    }
}

void EnvironmentScenery::OnEnable() {
    if (built) return;
    built = true;
    Build();
}

void EnvironmentScenery::Build() {
    int totalWeight = 0;
    for (const PropModel& model : theme.props) totalWeight += std::max(0, model.weight);
    // Zero also covers a theme without props, so PlaceRow can rely on props.front().
    if (totalWeight == 0) return;
    const Level* level = gameObject().scene().Find<Level>();
    road = level ? level->roadPath : nullptr;
    std::vector<Vec3> roadPoints = road ? road->spline()->points() : std::vector<Vec3>{};
    if (const SceneryCache::Entry* made = SceneryCache::Find(theme, roadPoints)) {
        Show(*made);
        return;
    }
    // The props are built apart, merged into children of the scenery, then dropped.
    GameObject& loose = gameObject().scene().CreateGameObject("Props", &transform());
    for (size_t r = 0; r < theme.rows.size(); ++r)
        PlaceRow(loose, theme.rows[r], static_cast<int>(r), totalWeight);
    MeshCombiner::CombineChildren(gameObject());
    gameObject().scene().Destroy(loose);
    SceneryCache::Store(Merged(std::move(roadPoints)));
}

SceneryCache::Entry EnvironmentScenery::Merged(std::vector<Vec3> roadPoints) const {
    SceneryCache::Entry entry{theme, std::move(roadPoints), props, {}};
    for (size_t i = 0; i < transform().childCount(); ++i) {
        const GameObject& child = transform().GetChild(i).gameObject();
        // The loose props may still be listed as a child, marked as being destroyed, and must not
        // end up in the cache.
        const MeshRenderer* merged = child.isDestroying() ? nullptr : child.GetComponent<MeshRenderer>();
        if (merged && merged->mesh)
            entry.looks.push_back({child.name(), merged->mesh, merged->sharedMaterial(), merged->castShadows,
                                   merged->receiveShadows});
    }
    return entry;
}

void EnvironmentScenery::Show(const SceneryCache::Entry& made) {
    for (const SceneryCache::Look& look : made.looks) {
        GameObject& merged = gameObject().scene().CreateGameObject(look.name, &transform());
        MeshRenderer& renderer = merged.AddComponent<MeshRenderer>(look.mesh, look.material);
        renderer.castShadows = look.castShadows;
        renderer.receiveShadows = look.receiveShadows;
    }
    // This route places nothing, so the count has to come from the cached entry.
    props = made.props;
}

void EnvironmentScenery::PlaceRow(GameObject& parent, const PropRow& row, int rowIndex, int totalWeight) {
    // Without this floor a spacing of 0 or less would keep z from reaching the end of the row.
    const float spacing = std::max(row.spacing, kMinSpacing);
    const float end = std::min(theme.endZ, theme.startZ + kMaxExtent);
    // Each row gets its own sequence: with seed 1, rows 0 and 1 hash from 131 and 132.
    const auto seed = static_cast<std::uint32_t>(theme.seed) * 131u + static_cast<std::uint32_t>(rowIndex);
    std::uint32_t slot = 0;
    // With the default stretch of -40 to 1100 and a spacing of 8 this makes 143 slots, so 286
    // props.
    for (float z = theme.startZ; z < end; z += spacing, ++slot)
        for (const float side : {-1.0f, 1.0f}) {
            // Even keys are the negative side and odd keys the positive one: slot 3 uses 6 and 7.
            const std::uint32_t key = slot * 2u + (side > 0.0f ? 1u : 0u);
            // Weighted choice: with weights 1 and 3, a hash of 0.6 gives pick 2, which drops to 1
            // and then -2, so the second model wins. A weight of 0 never takes pick below zero and
            // is passed over. The clamp must match the one in Build's sum.
            int pick = static_cast<int>(Unit(seed, key, 0) * static_cast<float>(totalWeight));
            const PropModel* model = &theme.props.front();
            for (const PropModel& candidate : theme.props) {
                model = &candidate;
                if ((pick -= std::max(0, candidate.weight)) < 0) break;
            }
            const float across = row.nearOffset + Unit(seed, key, 1) * (row.farOffset - row.nearOffset);
            // Shifts by up to 30% of the spacing either way: at 8 metres that is 2.4, so
            // neighbours stay at least 3.2 apart along the road.
            const float along = z + (Unit(seed, key, 2) - 0.5f) * spacing * 0.6f;
            const float size = row.minSize + Unit(seed, key, 3) * (row.maxSize - row.minSize);
            PlaceProp(parent, *model, {side * across, 0.0f, along}, size, Unit(seed, key, 4) * 360.0f);
        }
}

void EnvironmentScenery::PlaceProp(GameObject& parent, const PropModel& model, const Vec3& at, float size, float turnDegrees) {
    GameObject& prop = gameObject().scene().CreateGameObject(model.name, &parent.transform());
    prop.transform().SetLocalPosition(road ? road->ToWorld(at) : at);
    prop.transform().SetLocalScale(Vec3(size));
    prop.transform().SetLocalEulerAngles({0.0f, turnDegrees, 0.0f});
    for (const PropPart& part : model.parts) {
        std::shared_ptr<const Mesh> mesh = LowPoly(part.shape);
        if (!mesh) {
            Log::Warning("Theme " + theme.name + ", prop " + model.name + ": no shape \"" + part.shape + "\"; part left out");
            continue;
        }
        GameObject& o = gameObject().scene().CreateGameObject(model.name, &prop.transform());
        o.transform().SetLocalPosition(part.position);
        o.transform().SetLocalScale(part.scale);
        o.transform().SetLocalEulerAngles(part.rotation);
        o.AddComponent<MeshRenderer>(std::move(mesh), TemplateParts::SharedMaterial(part.color));
    }
    // Counts whole props, even one whose parts were all left out.
    ++props;
}

} // namespace sf::game
