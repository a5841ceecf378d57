/*
 * Applies one entry of environmentDatas to the scene. Init takes the index from the current level,
 * and SelectEnvironment then shows the scenery and colours the fog, sky, ground and road. The road
 * parts are looked up by tag at that moment, so the level has to be built before its road can be
 * tinted.
 */
#include "game/level/EnvironmentManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/LevelManager.h"
#include "game/core/Level.h"

namespace sf::game {

void EnvironmentManager::Init() {
    const LevelManager* levels = LevelManager::Instance();
    const Level* level = levels ? levels->GetCurrentLevelComponent() : nullptr;
    // Without a level the first theme, index 0, is chosen.
    SelectEnvironment(level ? level->environmentIndex : 0);
}

void EnvironmentManager::SelectEnvironment(int environmentIndex) {
    // Checked before anything is changed, so a bad index leaves the scene exactly as it was.
    if (environmentIndex < 0 || environmentIndex >= static_cast<int>(environmentDatas.size())) {
        Log::Warning("Environment " + std::to_string(environmentIndex) + " does not exist; the level keeps the plain look");
        return;
    }
    const EnvironmentData& data = environmentDatas[static_cast<size_t>(environmentIndex)];
    if (GameObject* scenery = data.environmentObject.Get()) scenery->SetActive(true);
    gameObject().scene().System<RenderSettings>().fogColor = data.backgroundColor;
    if (Camera* camera = Camera::main()) {
        camera->backgroundColor = data.backgroundColor;
        camera->backgroundTopColor = data.skyTopColor;
    }
    if (MeshRenderer* plane = ground.Get()) plane->material().color = data.groundColor;
    TintRoad(data);
}

void EnvironmentManager::TintRoad(const EnvironmentData& data) const {
    for (GameObject* part : gameObject().scene().FindAllWithTag(kRoadPartTag))
        for (MeshRenderer* renderer : part->GetComponentsInChildren<MeshRenderer>(true)) {
            // Surface and edge are told apart by object name alone; a renderer with another name
            // keeps its colour.
            const std::string& name = renderer->gameObject().name();
            if (name == kRoadName) renderer->material().color = data.roadColor;
            else if (name == kRoadEdgeName) renderer->material().color = data.roadEdgeColor;
        }
}

} // namespace sf::game
