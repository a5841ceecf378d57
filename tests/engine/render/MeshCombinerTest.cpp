// Merging static meshes: where the merged triangles land, which renderers may share a merged
// mesh, and that a merged tree really costs one draw per look.
#include "engine/render/DrawBatcher.h"
#include "engine/render/MeshCombiner.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderRegistry.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace sf::test {
namespace {

// Checks that merging renderers keeps geometry in place, groups it by how it draws and lowers the
// draw count. Add places parts in the scene, the tests merge them either through a MeshCombiner
// with listed sources and a target or through CombineChildren on a whole tree, and DrawCalls
// replays the registered renderers through a batcher to measure the result. The explicit route
// leaves its sources alone, while CombineChildren removes the ones it merged, which takes a frame
// to complete.
class MeshCombinerTest : public RenderTest {
protected:
    MeshRenderer& Add(Transform* parent, const Vec3& position, PrimitiveType shape,
                      const std::shared_ptr<Material>& material) {
        GameObject& o = scene().CreateGameObject("part", parent);
        o.transform().SetLocalPosition(position);
        return o.AddComponent<MeshRenderer>(Primitives::Shared(shape), material);
    }
    // Runs one full collection pass over the scene's renderers. The batcher is a member, so its
    // triangle count can still be read after the call and belongs to that latest pass.
    size_t DrawCalls() {
        batcher.Begin(nullptr, Vec3(0));
        for (const Renderer* r : scene().System<RenderRegistry>().rendererList())
            r->CollectDraws(batcher);
        batcher.End();
        return batcher.drawCount();
    }
    DrawBatcher batcher;
    std::shared_ptr<Material> red = std::make_shared<Material>(Colors::red);
    std::shared_ptr<Material> blue = std::make_shared<Material>(Colors::blue);
};

TEST_F(MeshCombinerTest, SourcesLandWhereTheyStoodInTheTargetsSpace) {
    MeshRenderer& left = Add(nullptr, {-4, 0, 0}, PrimitiveType::Box, red);
    MeshRenderer& right = Add(nullptr, {4, 0, 0}, PrimitiveType::Box, red);
    right.transform().SetLocalScale({2, 2, 2});
    GameObject& holder = scene().CreateGameObject("holder");
    holder.transform().SetPosition({0, 10, 0});
    MeshRenderer& target = holder.AddComponent<MeshRenderer>(nullptr, red);
    MeshCombiner& combiner = holder.AddComponent<MeshCombiner>();
    combiner.sourceMeshFilters = {left, right};
    combiner.targetMeshFilter = target;

    ASSERT_TRUE(combiner.CombineMeshes());
    ASSERT_TRUE(target.mesh);
    EXPECT_EQ(target.mesh->triangleCount(), 24u);
    EXPECT_TRUE(target.mesh->IsValid());
    const Bounds local = target.mesh->bounds();
    // The left box spans -4.5 to -3.5; the right one, scaled by 2, spans 3 to 5. The target's x is
    // 0, so these are its local values too.
    EXPECT_FLOAT_EQ(local.min.x, -4.5f);
    EXPECT_FLOAT_EQ(local.max.x, 5.0f);
    // The scaled box reaches down to -1 in the world, and -1 - 10 = -11 in the target's space.
    EXPECT_FLOAT_EQ(local.min.y, -11.0f); // the target stands 10 units up
    EXPECT_FLOAT_EQ(target.worldBounds().max.y, 1.0f);
    EXPECT_TRUE(left.isActiveAndEnabled()) << "an explicit combine leaves its sources alone";
}

TEST_F(MeshCombinerTest, WithoutATargetNothingChangesAndDeadSourcesAreSkipped) {
    MeshRenderer& kept = Add(nullptr, {0, 0, 0}, PrimitiveType::Box, red);
    MeshRenderer& gone = Add(nullptr, {3, 0, 0}, PrimitiveType::Sphere, red);
    GameObject& holder = scene().CreateGameObject("holder");
    MeshCombiner& combiner = holder.AddComponent<MeshCombiner>();
    combiner.sourceMeshFilters = {kept, gone};
    EXPECT_FALSE(combiner.CombineMeshes());

    scene().Destroy(gone.gameObject());
    // Destruction completes during the frame; after it the combiner's reference to the sphere is
    // dead and only the box's 12 triangles remain to merge.
    Frame();
    MeshRenderer& target = holder.AddComponent<MeshRenderer>();
    combiner.targetMeshFilter = target;
    ASSERT_TRUE(combiner.CombineMeshes());
    EXPECT_EQ(target.mesh->triangleCount(), 12u);
}

TEST_F(MeshCombinerTest, ATreeDrawsOnceForEachLook) {
    GameObject& root = scene().CreateGameObject("scenery");
    const PrimitiveType shapes[] = {PrimitiveType::Box, PrimitiveType::Sphere, PrimitiveType::Cylinder,
                                    PrimitiveType::Cone};
    // Five red parts of each of the four shapes, plus five blue boxes below. The blue boxes join
    // the red boxes' instanced draw, so colour does not split the count of 4; after merging,
    // colour is what separates the two meshes.
    for (int i = 0; i < 20; ++i) Add(&root.transform(), {i * 3.0f, 0, 0}, shapes[i % 4], red);
    for (int i = 0; i < 5; ++i) Add(&root.transform(), {i * 3.0f, 4, 0}, PrimitiveType::Box, blue);
    ASSERT_EQ(DrawCalls(), 4u) << "one instanced draw per shape";
    const size_t trianglesBefore = batcher.triangleCount();

    EXPECT_EQ(MeshCombiner::CombineChildren(root), 25u);
    // Measured before the next frame, so the merged sources must already have stopped drawing
    // although they still await removal.
    EXPECT_EQ(DrawCalls(), 2u) << "one merged mesh per colour";
    EXPECT_EQ(batcher.triangleCount(), trianglesBefore);
    Frame();
    EXPECT_EQ(root.GetComponentsInChildren<MeshRenderer>().size(), 2u) << "the sources are gone";
}

TEST_F(MeshCombinerTest, RenderersThatDrawDifferentlyAreNotMerged) {
    GameObject& root = scene().CreateGameObject("scenery");
    Add(&root.transform(), {0, 0, 0}, PrimitiveType::Box, red);
    Add(&root.transform(), {2, 0, 0}, PrimitiveType::Box, red).castShadows = false;
    Add(&root.transform(), {4, 0, 0}, PrimitiveType::Box, red).material().color = Colors::green;
    MeshRenderer& own = Add(&root.transform(), {6, 0, 0}, PrimitiveType::Box, red);
    own.material().color = Colors::green; // an own copy of the same look merges with the other
    MeshRenderer& hidden = Add(&root.transform(), {8, 0, 0}, PrimitiveType::Box, red);
    hidden.gameObject().SetActive(false);
    MeshRenderer& off = Add(&root.transform(), {10, 0, 0}, PrimitiveType::Box, red);
    off.SetEnabled(false);

    // Four of the six boxes merge, into three groups: plain red, red without shadows, and the two
    // green ones. A group of a single source is still merged and counted.
    EXPECT_EQ(MeshCombiner::CombineChildren(root), 4u);
    Frame();
    std::vector<MeshRenderer*> merged;
    // The search includes inactive objects, so the name filter is needed to leave out the hidden
    // and the disabled sources, which are still in the tree.
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject().name().find("Combined") != std::string::npos) merged.push_back(r);
    ASSERT_EQ(merged.size(), 3u);
    // The merged objects follow the order in which each look first appears among the children. The
    // green one holds two boxes, 2 x 12 = 24 triangles.
    EXPECT_EQ(merged[0]->mesh->triangleCount(), 12u);
    EXPECT_FALSE(merged[1]->castShadows);
    EXPECT_EQ(merged[2]->drawnMaterial().color, Colors::green);
    EXPECT_EQ(merged[2]->mesh->triangleCount(), 24u);
    EXPECT_TRUE(hidden.enabled()) << "an inactive part is no part of the merge";
    EXPECT_FALSE(off.enabled());
}

} // namespace
} // namespace sf::test
