// Finding components by type, with the casts remembered per most-derived type: a base, a
// second base at another address, a type that is not one, and more types in turn than are
// remembered must all give what dynamic_cast gives.
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/engine/scene/SceneFixture.h"

namespace sf::test {
namespace {

class Shape : public Component {};
class Box final : public Shape {};
class Ball final : public Shape {};
class Hitter {
public:
    virtual ~Hitter() = default;
    int power = 3;
};
// Hitter is a second base: its part of a Spike does not start where the Component does.
class Spike final : public Component, public Hitter {};
class Cone final : public Shape, public Hitter {};
class Flag final : public Component {};

using ComponentCastTest = SceneTest;

TEST_F(ComponentCastTest, EveryLookupGivesWhatACastGivesWhateverWasAskedBefore) {
    GameObject& o = scene().CreateGameObject("Mixed");
    std::vector<Component*> all{&o.AddComponent<Box>(),  &o.AddComponent<Spike>(), &o.AddComponent<Ball>(),
                                &o.AddComponent<Cone>(), &o.AddComponent<Flag>(),  &o.AddComponent<Spike>()};
    // Twice round, so the second round meets remembered casts, some pushed out by newer ones.
    for (int round = 0; round < 2; ++round) {
        std::vector<Shape*> shapes;
        o.GetComponents(shapes);
        std::vector<Hitter*> hitters;
        o.GetComponents(hitters);
        std::vector<Shape*> expectedShapes;
        std::vector<Hitter*> expectedHitters;
        for (Component* c : all) {
            if (auto* s = dynamic_cast<Shape*>(c)) expectedShapes.push_back(s);
            if (auto* h = dynamic_cast<Hitter*>(c)) expectedHitters.push_back(h);
        }
        EXPECT_EQ(shapes, expectedShapes) << round;
        ASSERT_EQ(hitters, expectedHitters) << round;
        for (Hitter* h : hitters) EXPECT_EQ(h->power, 3) << round;
        EXPECT_EQ(o.GetComponent<Flag>(), all[4]) << round;
        EXPECT_EQ(o.GetComponent<Cone>(), all[3]) << round;
        EXPECT_EQ(o.GetComponent<Spike>(), all[1]) << round;
    }
    GameObject& plain = scene().CreateGameObject("Plain");
    plain.AddComponent<Flag>();
    EXPECT_EQ(plain.GetComponent<Hitter>(), nullptr) << "a type that is not one stays not one";
    EXPECT_EQ(plain.GetComponent<Shape>(), nullptr);
}

} // namespace
} // namespace sf::test
