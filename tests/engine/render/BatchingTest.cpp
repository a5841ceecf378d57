// Instancing: what ends up in one draw call, what splits batches, the order of blended
// surfaces, culling, and which renderers the per-scene registry hands to the frame.
#include "engine/render/DrawBatcher.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace sf::test {
namespace {

// Puts renderers into the test scene and runs them through a DrawBatcher, so the tests can read
// batches, order and counts straight from it. The batcher lives as long as the test, which is what
// lets two Collect calls stand for two successive frames.
class BatchingTest : public RenderTest {
protected:
    // Renderers added with the same arguments share mesh and material. Calling material() on the
    // returned renderer gives it a copy of its own, so one can be recoloured without the others;
    // its public flags can be set the same way.
    MeshRenderer& Add(const Vec3& position, PrimitiveType shape, const std::shared_ptr<Material>& material) {
        GameObject& o = scene().CreateGameObject("part");
        o.transform().SetPosition(position);
        return o.AddComponent<MeshRenderer>(Primitives::Shared(shape), material);
    }
    // Instances are submitted between Begin and End, and the results are read only after End.
    // Without a frustum nothing is culled, and a scene without a registry gives an empty frame.
    // The view point is what blended surfaces are sorted from.
    void Collect(const Frustum* frustum = nullptr, const Vec3& viewPoint = Vec3(0)) {
        batcher.Begin(frustum, viewPoint);
        if (const RenderRegistry* registry = scene().FindSystem<RenderRegistry>())
            for (const Renderer* r : registry->rendererList())
                r->CollectDraws(batcher);
        batcher.End();
    }
    // FindSystem may return null, and a scene without a registry counts as listing nothing.
    size_t Listed() const {
        const RenderRegistry* registry = scene().FindSystem<RenderRegistry>();
        return registry ? registry->rendererList().size() : 0;
    }
    DrawBatcher batcher;
    std::shared_ptr<Material> red = std::make_shared<Material>(Colors::red);
};

TEST_F(BatchingTest, RenderersSharingMeshAndMaterialDrawInOneCall) {
    for (int i = 0; i < 50; ++i)
        Add(Vec3(static_cast<float>(i), 0, 0), PrimitiveType::Box, red);
    Collect();
    EXPECT_EQ(batcher.drawCount(), 1u);
    EXPECT_EQ(batcher.instanceCount(), 50u);
    // A box has six faces of two triangles each, so 50 boxes give 600.
    EXPECT_EQ(batcher.triangleCount(), 50u * 12u);
}

TEST_F(BatchingTest, OwnMaterialCopiesThatDifferOnlyInColourStillBatch) {
    for (int i = 0; i < 10; ++i) {
        MeshRenderer& r = Add(Vec3(0), PrimitiveType::Sphere, red);
        r.material().color = Color(static_cast<float>(i) / 10.0f, 0, 0);
    }
    Collect();
    ASSERT_EQ(batcher.drawCount(), 1u);
    const auto& instances = batcher.batch(batcher.opaqueOrder()[0]).instances;
    ASSERT_EQ(instances.size(), 10u);
    // Colour travels with each instance and is not part of what separates batches. Instances keep
    // the order in which they were added, so slot 3 holds 0.3.
    for (size_t i = 0; i < instances.size(); ++i)
        EXPECT_FLOAT_EQ(instances[i].color.r, static_cast<float>(i) / 10.0f);
}

TEST_F(BatchingTest, MeshTextureShadingAndShadowFlagsSplitBatches) {
    Add(Vec3(0), PrimitiveType::Box, red);
    Add(Vec3(0), PrimitiveType::Sphere, red);
    auto textured = std::make_shared<Material>(Colors::white);
    textured->texture = std::make_shared<Image>(2, 2);
    Add(Vec3(0), PrimitiveType::Box, textured);
    Add(Vec3(0), PrimitiveType::Box, std::make_shared<Material>(Colors::red, Shading::Unlit));
    Add(Vec3(0), PrimitiveType::Box, red).castShadows = false;
    Add(Vec3(0), PrimitiveType::Box, red); // joins the first
    Collect();
    // The first and last boxes share a batch; the sphere, the textured box, the unlit box and the
    // box that casts no shadow each need their own. That makes six instances in five draws.
    EXPECT_EQ(batcher.drawCount(), 5u);
    EXPECT_EQ(batcher.instanceCount(), 6u);
}

TEST_F(BatchingTest, OpaqueDrawsBeforeHigherQueuesAndBlendedBackToFront) {
    auto glass = std::make_shared<Material>(Color(1, 1, 1, 0.5f), Shading::Lit, BlendMode::Transparent);
    auto early = std::make_shared<Material>(Colors::green);
    early->renderQueue = 1000;
    Add(Vec3(0, 0, 5), PrimitiveType::Quad, glass);
    Add(Vec3(0, 0, 20), PrimitiveType::Quad, glass);
    Add(Vec3(0, 0, 10), PrimitiveType::Box, glass);
    Add(Vec3(0, 0, 30), PrimitiveType::Quad, glass);
    Add(Vec3(0), PrimitiveType::Box, red);
    Add(Vec3(0), PrimitiveType::Sphere, early);
    Collect();

    ASSERT_EQ(batcher.opaqueOrder().size(), 2u);
    // The green sphere was added last, yet its lower queue number puts it ahead of the red box.
    EXPECT_EQ(batcher.batch(batcher.opaqueOrder()[0]).key.queue, 1000);
    const auto blended = batcher.blendedInstances();
    ASSERT_EQ(blended.size(), 4u);
    // Column 3 of the model matrix is the translation. Seen from the origin a larger z is farther
    // away, so the depths must fall strictly: 30, 20, 10, 5.
    for (size_t i = 0; i + 1 < blended.size(); ++i)
        EXPECT_GT(blended[i].model[3].z, blended[i + 1].model[3].z);
    // Quads at 30 and 20 share a run; the box at 10 breaks it; the quad at 5 starts another.
    ASSERT_EQ(batcher.blendedRuns().size(), 3u);
    EXPECT_EQ(batcher.blendedRuns()[0].count, 2u);
    // Two opaque batches plus three blended runs.
    EXPECT_EQ(batcher.drawCount(), 5u);
}

TEST_F(BatchingTest, InstancesOutsideTheViewAreCulled) {
    GameObject& camObject = scene().CreateGameObject("camera");
    auto& cam = camObject.AddComponent<Camera>();
    cam.farClipPlane = 100.0f;
    Add(Vec3(0, 0, 10), PrimitiveType::Box, red);     // ahead
    Add(Vec3(0, 0, -10), PrimitiveType::Box, red);    // behind
    Add(Vec3(0, 0, 150), PrimitiveType::Box, red);    // beyond the far plane
    Add(Vec3(0, 0, 100.3f), PrimitiveType::Box, red); // straddles the far plane: kept
    // The frustum is built from the matrix as it is now, so the far plane has to be set before
    // this line.
    const Frustum frustum(cam.viewProjectionMatrix());
    Collect(&frustum);
    EXPECT_EQ(batcher.instanceCount(), 2u);
    EXPECT_EQ(batcher.culledCount(), 2u);
}

TEST_F(BatchingTest, ALongObjectTurnedIntoViewIsKeptThoughItsCentreIsOutside) {
    GameObject& camObject = scene().CreateGameObject("camera");
    auto& cam = camObject.AddComponent<Camera>();
    MeshRenderer& pole = Add(Vec3(0, 0, -3), PrimitiveType::Box, red); // centre behind the camera
    // The box becomes 20 units long about z = -3 and so spans -13 to 7. Testing its centre alone
    // would drop it, although 7 units of it lie ahead of the camera.
    pole.transform().SetLocalScale(Vec3(0.1f, 0.1f, 20.0f));
    const Frustum frustum(cam.viewProjectionMatrix());
    Collect(&frustum);
    EXPECT_EQ(batcher.instanceCount(), 1u); // reaches 7 units ahead
    // A quarter turn about y lays the length along x. In z it now covers only about -3.05 to
    // -2.95, so no part of it is ahead.
    pole.transform().SetLocalEulerAngles(Vec3(0, 90, 0)); // now across, behind the camera
    Collect(&frustum);
    EXPECT_EQ(batcher.instanceCount(), 0u);
}

TEST_F(BatchingTest, InstancesWhollyBeyondTheViewReachAreCulled) {
    GameObject& camObject = scene().CreateGameObject("camera");
    auto& cam = camObject.AddComponent<Camera>();
    const Frustum frustum(cam.viewProjectionMatrix());
    struct Case {
        float z;
        bool kept;
    };
    // A unit box centred at z: its near face is at z - 0.5; the reach is 40.
    const Case cases[] = {{10.0f, true}, {40.3f, true}, {40.6f, false}, {90.0f, false}};
    for (const Case& c : cases)
        Add(Vec3(0, 0, c.z), PrimitiveType::Box, red);
    // Begin is called directly because Collect has no parameter for the reach. The null stands for
    // no light box.
    batcher.Begin(&frustum, Vec3(0), nullptr, 40.0f);
    for (const Renderer* r : scene().FindSystem<RenderRegistry>()->rendererList())
        r->CollectDraws(batcher);
    batcher.End();
    ASSERT_EQ(batcher.drawCount(), 1u);
    std::vector<float> kept;
    for (const InstanceData& i : batcher.batch(batcher.opaqueOrder()[0]).instances)
        kept.push_back(i.model[3].z);
    std::vector<float> expected;
    for (const Case& c : cases)
        if (c.kept) expected.push_back(c.z);
    // Instances stay in the order they were added, so the two lists can be compared element by
    // element.
    EXPECT_EQ(kept, expected);
    EXPECT_EQ(batcher.culledCount(), 2u);
}

TEST_F(BatchingTest, InstancesOfManyInterleavedKeysLandInTheirOwnBatches) {
    std::vector<std::shared_ptr<Material>> materials;
    for (int k = 0; k < 6; ++k) {
        materials.push_back(std::make_shared<Material>(Colors::white));
        // The materials are otherwise alike, so the queue alone keeps their batches apart. It also
        // lets a batch be traced back to k by subtracting kOpaqueQueue.
        materials.back()->renderQueue = Material::kOpaqueQueue + k;
    }
    // Three keys in turn (fewer than the batcher remembers), then six (more).
    const auto keyOf = [](int i) { return i < 30 ? i % 3 : i % 6; };
    // The x position records i, so the key an instance should have can be worked out later from
    // its matrix. Keys 0 to 2 get 10 + 5 instances each and keys 3 to 5 get 5 each, 60 in all.
    for (int i = 0; i < 60; ++i)
        Add(Vec3(static_cast<float>(i), 0, 0), PrimitiveType::Box, materials[static_cast<size_t>(keyOf(i))]);
    // The second pass collects the same scene again: instances left over from the first would push
    // the total past 60.
    for (int frame = 0; frame < 2; ++frame) {
        Collect();
        ASSERT_EQ(batcher.drawCount(), 6u);
        size_t total = 0;
        for (std::uint32_t index : batcher.opaqueOrder()) {
            const DrawBatch& b = batcher.batch(index);
            total += b.instances.size();
            for (const InstanceData& instance : b.instances)
                EXPECT_EQ(keyOf(static_cast<int>(instance.model[3].x)), b.key.queue - Material::kOpaqueQueue);
        }
        EXPECT_EQ(total, 60u);
    }
}

TEST_F(BatchingTest, EachFrameNotesOnlyTheInstancesThatDifferFromTheLast) {
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 8; ++i) {
        boxes.push_back(&Add(Vec3(static_cast<float>(i), 0, 0), PrimitiveType::Box, red));
        boxes.back()->material().color = Colors::red; // own copies, so one can change colour alone
    }
    // Gives the changed slots of the single batch as a half-open range, looked up anew after each
    // Collect.
    const auto changed = [this] {
        const InstanceRange r = batcher.batch(batcher.opaqueOrder()[0]).changed;
        return std::pair{r.begin, r.end};
    };
    using Range = std::pair<std::uint32_t, std::uint32_t>;
    Collect();
    EXPECT_EQ(changed(), Range(0, 8)); // all new
    Collect();
    EXPECT_TRUE(batcher.batch(batcher.opaqueOrder()[0]).changed.empty());

    boxes[2]->transform().SetPosition(Vec3(2, 1, 0));
    boxes[5]->material().color = Colors::green;
    Collect();
    // One range spans from the first difference to the last: slots 2 and 5 changed, so it runs
    // from 2 up to but not including 6, taking in the untouched 3 and 4.
    EXPECT_EQ(changed(), Range(2, 6));
    Collect();
    EXPECT_TRUE(batcher.batch(batcher.opaqueOrder()[0]).changed.empty());

    // Dropping the last box shifts no other slot. When it returns only slot 7 counts as changed,
    // even though its own position and colour are the same as before.
    boxes[7]->SetEnabled(false);
    Collect();
    EXPECT_EQ(batcher.batch(batcher.opaqueOrder()[0]).instances.size(), 7u);
    boxes[7]->SetEnabled(true);
    Collect();
    EXPECT_EQ(changed(), Range(7, 8)); // back in a slot whose content was dropped
    EXPECT_EQ(batcher.batch(batcher.opaqueOrder()[0]).instances[7].model[3].x, 7.0f);
}

TEST_F(BatchingTest, CastersOutOfViewGoToTheShadowPassOnly) {
    GameObject& camObject = scene().CreateGameObject("camera");
    auto& cam = camObject.AddComponent<Camera>();
    const Frustum view(cam.viewProjectionMatrix());
    // A light box around everything within 50 units of the origin.
    const Frustum light(glm::ortho(-50.0f, 50.0f, -50.0f, 50.0f, -50.0f, 50.0f));
    auto glass = std::make_shared<Material>(Color(1, 1, 1, 0.5f), Shading::Lit, BlendMode::Transparent);
    Add(Vec3(0, 0, 10), PrimitiveType::Box, red);                      // in view
    Add(Vec3(0, 0, -10), PrimitiveType::Box, red);                     // behind: shadow only
    Add(Vec3(0, 0, -10), PrimitiveType::Box, red).castShadows = false; // behind, casts nothing
    Add(Vec3(0, 0, -10), PrimitiveType::Box, glass);                   // blended surfaces cast nothing
    Add(Vec3(0, 0, -80), PrimitiveType::Box, red);                     // outside the light box too
    Collect(&view);
    EXPECT_TRUE(batcher.shadowOnlyOrder().empty()); // no light box given: plain culling

    // With a light box given, an instance outside the view is tested against that box too, and if
    // it casts shadows and lies inside it goes to the shadow-only batches instead of being
    // dropped.
    batcher.Begin(&view, Vec3(0), &light);
    for (const Renderer* r : scene().FindSystem<RenderRegistry>()->rendererList())
        r->CollectDraws(batcher);
    batcher.End();
    // Shadow-only instances stay out of both counts. Of the five boxes one is drawn, one only
    // casts its shadow, and three are dropped.
    EXPECT_EQ(batcher.instanceCount(), 1u);
    EXPECT_EQ(batcher.drawCount(), 1u);
    ASSERT_EQ(batcher.shadowOnlyOrder().size(), 1u);
    const DrawBatch& caster = batcher.batch(batcher.shadowOnlyOrder()[0]);
    ASSERT_EQ(caster.instances.size(), 1u);
    EXPECT_EQ(caster.instances[0].model[3].z, -10.0f);
}

TEST_F(BatchingTest, TheRegistryListsOnlyEnabledRenderersOfActiveObjects) {
    MeshRenderer& a = Add(Vec3(0), PrimitiveType::Box, red);
    MeshRenderer& b = Add(Vec3(0), PrimitiveType::Box, red);
    Add(Vec3(0), PrimitiveType::Box, red);
    EXPECT_EQ(Listed(), 3u);
    a.SetEnabled(false);
    b.gameObject().SetActive(false);
    // Disabling the component and deactivating its object are separate switches, and either one
    // takes the renderer off the list.
    EXPECT_EQ(Listed(), 1u);
    b.gameObject().SetActive(true);
    EXPECT_EQ(Listed(), 2u);
    scene().Destroy(b.gameObject());
    Frame();
    // The one left is the third box: the first is still disabled and the second has been
    // destroyed.
    EXPECT_EQ(Listed(), 1u);
    Collect();
    EXPECT_EQ(batcher.instanceCount(), 1u);
}

TEST_F(BatchingTest, RenderersKeptAcrossLoadsMoveToThePersistentScene) {
    MeshRenderer& kept = Add(Vec3(0), PrimitiveType::Box, red);
    Add(Vec3(0), PrimitiveType::Box, red);
    SceneManager::DontDestroyOnLoad(kept.gameObject());
    SceneManager::LoadScene("Main");
    SceneManager::EndFrame();
    // The current scene lists neither box: one stayed behind with the scene that was replaced, the
    // other has moved to the persistent scene.
    EXPECT_EQ(Listed(), 0u);
    const RenderRegistry* persistent = SceneManager::persistentScene().FindSystem<RenderRegistry>();
    ASSERT_NE(persistent, nullptr);
    ASSERT_EQ(persistent->rendererList().size(), 1u);
    // Comparing addresses shows that the component itself moved and was not copied, so references
    // to it stay valid across the load.
    EXPECT_EQ(persistent->rendererList()[0], &kept);
    kept.SetEnabled(false); // still tracked by the registry it moved to
    EXPECT_TRUE(persistent->rendererList().empty());
}

TEST_F(BatchingTest, ASkinnedFigureFollowsItsBonesWithOneMaterial) {
    GameObject& figure = scene().CreateGameObject("figure");
    GameObject& head = scene().CreateGameObject("head", &figure.transform());
    GameObject& arm = scene().CreateGameObject("arm", &figure.transform());
    head.transform().SetLocalPosition(Vec3(0, 2, 0));
    arm.transform().SetLocalPosition(Vec3(1, 1, 0));
    auto& skin = figure.AddComponent<SkinnedMeshRenderer>();
    skin.SetSharedMaterial(red);
    // Each part ties a mesh to a bone's transform, with an optional matrix that places or scales
    // the mesh relative to that bone. Each part yields one instance.
    skin.AddPart(head.transform(), Primitives::Shared(PrimitiveType::Sphere));
    skin.AddPart(arm.transform(), Primitives::Shared(PrimitiveType::Capsule),
                 glm::scale(Mat4(1.0f), Vec3(0.2f)));
    skin.material().color = Colors::green;
    // The figure moves after the parts were added, so the bounds below hold only if the bones'
    // current world positions are used.
    figure.transform().SetPosition(Vec3(10, 0, 0));
    Collect();
    EXPECT_EQ(batcher.instanceCount(), 2u);
    for (std::uint32_t index : batcher.opaqueOrder())
        for (const InstanceData& instance : batcher.batch(index).instances)
            EXPECT_EQ(instance.color, Colors::green);
    // The head ends up at (10, 2, 0) with a radius of 0.5, which gives the top at 2.5 and the left
    // edge at 9.5. The small arm at x = 11 reaches neither.
    EXPECT_NEAR(skin.worldBounds().max.y, 2.5f, 1e-4f);
    EXPECT_NEAR(skin.worldBounds().min.x, 9.5f, 1e-4f);

    // The renderer sits on the figure, not on the arm, so it outlives this bone. It has to leave
    // out the part whose transform is gone and still draw the head.
    scene().Destroy(arm);
    Frame();
    Collect();
    EXPECT_EQ(batcher.instanceCount(), 1u);
}

} // namespace
} // namespace sf::test
