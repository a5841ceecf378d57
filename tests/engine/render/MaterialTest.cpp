// Shared materials versus a renderer's own copy, which the game relies on when it recolours one
// object: the copy is made once, on first use, and never touches the shared material.
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "tests/engine/render/RenderFixture.h"

#include <gtest/gtest.h>

namespace sf::test {
namespace {

class MaterialTest : public RenderTest {
protected:
    MeshRenderer& AddRenderer(const std::shared_ptr<Material>& material) {
        GameObject& o = scene().CreateGameObject("block");
        return o.AddComponent<MeshRenderer>(Primitives::Shared(PrimitiveType::Box), material);
    }
    std::shared_ptr<Material> shared = std::make_shared<Material>(Colors::red);
};

TEST_F(MaterialTest, FirstWriteCopiesOnceAndLeavesTheSharedMaterialAlone) {
    MeshRenderer& a = AddRenderer(shared);
    MeshRenderer& b = AddRenderer(shared);
    EXPECT_FALSE(a.hasOwnMaterial());

    a.material().color = Colors::white;
    Material* copy = &a.material();
    a.material().color = Colors::green; // a second write reuses the copy

    EXPECT_EQ(&a.material(), copy);
    EXPECT_NE(copy, shared.get());
    EXPECT_EQ(shared->color, Colors::red);
    EXPECT_EQ(a.drawnMaterial().color, Colors::green);
    EXPECT_EQ(&b.drawnMaterial(), shared.get());
    EXPECT_EQ(a.sharedMaterial(), shared);
}

TEST_F(MaterialTest, ReadingTheDrawnMaterialCopiesNothing) {
    MeshRenderer& a = AddRenderer(shared);
    EXPECT_EQ(a.drawnMaterial().color, Colors::red);
    EXPECT_FALSE(a.hasOwnMaterial());
}

TEST_F(MaterialTest, TheCopyStartsFromTheSharedMaterialAsItIsNow) {
    MeshRenderer& a = AddRenderer(shared);
    shared->color = Colors::blue;
    shared->blend = BlendMode::Transparent;
    const Material& copy = a.material();
    EXPECT_EQ(copy.color, Colors::blue);
    EXPECT_EQ(copy.blend, BlendMode::Transparent);
    shared->color = Colors::yellow; // later edits of the shared one no longer reach the copy
    EXPECT_EQ(a.drawnMaterial().color, Colors::blue);
}

TEST_F(MaterialTest, SettingTheSharedMaterialDropsTheCopy) {
    MeshRenderer& a = AddRenderer(shared);
    a.material().color = Colors::white;
    auto other = std::make_shared<Material>(Colors::green);
    a.SetSharedMaterial(other);
    EXPECT_FALSE(a.hasOwnMaterial());
    EXPECT_EQ(a.drawnMaterial().color, Colors::green);
    a.material().color = Colors::black; // the next copy comes from the new shared material
    EXPECT_EQ(other->color, Colors::green);
}

TEST_F(MaterialTest, ARendererWithoutMaterialCopiesTheDefaultWithoutChangingIt) {
    GameObject& o = scene().CreateGameObject("plain");
    auto& r = o.AddComponent<MeshRenderer>();
    ASSERT_EQ(r.sharedMaterial(), Material::Default());
    r.material().color = Colors::red;
    EXPECT_EQ(Material::Default()->color, Colors::white);
    r.SetSharedMaterial(nullptr);
    EXPECT_EQ(r.sharedMaterial(), Material::Default());
}

TEST(MaterialQueueTest, BlendedMaterialsDrawAfterOpaqueUnlessAQueueIsGiven) {
    Material opaque(Colors::red), glass(Colors::white, Shading::Lit, BlendMode::Transparent);
    EXPECT_LT(opaque.queue(), glass.queue());
    glass.renderQueue = 1000;
    EXPECT_EQ(glass.queue(), 1000);
}

} // namespace
} // namespace sf::test
