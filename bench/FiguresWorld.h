/*
 * Builds a fixed 3D scene of walking figures once, then animates it by rewriting transforms in
 * place. The constructor sets up the view, then the materials, then the figures, which share two
 * meshes and six materials. While adding figures it records the transforms of the moving parts,
 * and Pose later walks that list in the same order. A frame's pose depends only on its number, so
 * frames can be posed in any order.
 */
#pragma once
// The figures scene built as a game level is: a camera, a light, the road, and per figure a root
// object with one child object and MeshRenderer per part. Pose(frame) swings the limbs; the head,
// torso, neck and hips never move, so only the swinging parts' transforms change.

#include "bench/FiguresScene.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"

#include <array>
#include <memory>
#include <vector>

namespace sf::bench::figures {

class FiguresWorld {
public:
    explicit FiguresWorld(int figureCount) : count(figureCount) {
        BuildView();
        for (int i = 0; i < 6; ++i)
            palette[static_cast<size_t>(i)] = std::make_shared<Material>(FigureColour(i));
        // Eight of the twelve parts have a nonzero swing: two per arm and two per leg.
        swinging.reserve(static_cast<size_t>(count) * 8);
        for (int i = 0; i < count; ++i)
            AddFigure(i);
    }

    void Pose(int frame) {
        const double t = FrameTime(frame);
        // Runs through the list in step with the loops, which must visit figures and parts in the
        // order AddFigure stored them. Figure 2's left upper arm, for example, is entry 2 * 8 + 0
        // = 16.
        size_t next = 0;
        for (int i = 0; i < count; ++i) {
            const float a = SwingAngle(i, t), c = std::cos(a), s = std::sin(a);
            for (int k = 0; k < kParts; ++k) {
                if (kPart[k].swing == 0) continue;
                const Placement pose = PartPose(k, c, s);
                Transform& part = *swinging[next++];
                part.SetLocalPosition(pose.position);
                part.SetLocalRotation(PoseRotation(pose));
            }
        }
    }

    Scene scene{"figures"};

private:
    void BuildView() {
        GameObject& eye = scene.CreateGameObject("camera");
        eye.SetTag(Camera::kMainCameraTag);
        eye.transform().SetPosition(kEye);
        eye.transform().SetRotation(LookRotation(kTarget - kEye));
        Camera& camera = eye.AddComponent<Camera>();
        camera.fieldOfView = kFovDeg;
        camera.nearClipPlane = kNear;
        camera.farClipPlane = kFar;
        camera.backgroundColor = Color::FromBytes(kFogRGB[0], kFogRGB[1], kFogRGB[2]);

        DirectionalLight& light = scene.CreateGameObject("light").AddComponent<DirectionalLight>();
        light.SetDirection(kLightDir);
        light.color = Color(1.0f, 1.0f, 1.0f);
        light.intensity = kDiffuse;
        light.shadows = false;

        RenderSettings& settings = scene.System<RenderSettings>();
        settings.ambientLight = Color(kAmbient, kAmbient, kAmbient);
        settings.fog = true;
        // Fog is complete at 140, short of the far plane at 200, so the road, which runs on to
        // 400, fades into the background instead of ending in a visible cut.
        settings.fogColor = camera.backgroundColor;
        settings.fogStartDistance = kFogStart;
        settings.fogEndDistance = kFogEnd;

        GameObject& road = scene.CreateGameObject("road");
        // Midway between the road's ends: 0.5 * (-5 + 400) = 197.5, for a length of 405.
        road.transform().SetPosition(Vec3(0.0f, 0.0f, 0.5f * (kRoadZ0 + kRoadZ1)));
        road.AddComponent<MeshRenderer>(
            std::make_shared<Mesh>(Primitives::Plane(2.0f * kRoadHalfWidth, kRoadZ1 - kRoadZ0)),
            std::make_shared<Material>(Color::FromBytes(kRoadRGB[0], kRoadRGB[1], kRoadRGB[2])));
    }

    void AddFigure(int i) {
        GameObject& root = scene.CreateGameObject("figure");
        root.transform().SetPosition(FigureBase(i));
        for (int k = 0; k < kParts; ++k) {
            GameObject& part = scene.CreateGameObject("part", &root.transform());
            // Cosine 1 and sine 0 give the unswung pose. The fixed parts keep it for good, and the
            // scale set below is never touched by Pose.
            const Placement pose = PartPose(k, 1.0f, 0.0f);
            part.transform().SetLocalPosition(pose.position);
            part.transform().SetLocalScale(kPart[k].size);
            part.AddComponent<MeshRenderer>(kPart[k].kind == Kind::Sphere ? sphere : box,
                                            palette[static_cast<size_t>(i % 6)]);
            // Not owned: the scene's objects must stay alive as long as Pose is called.
            if (kPart[k].swing != 0) swinging.push_back(&part.transform());
        }
    }

    int count;
    std::shared_ptr<const Mesh> sphere = std::make_shared<Mesh>(MakeSphere());
    std::shared_ptr<const Mesh> box = std::make_shared<Mesh>(Primitives::Box());
    std::array<std::shared_ptr<Material>, 6> palette;
    std::vector<Transform*> swinging;
};

} // namespace sf::bench::figures
