/*
 * Makes two kinds of collectable piece and the stacks they belong to: crates for the vertical
 * stack and parts for the forward one. AddVerticalStack hangs its pile from the carrier, so it
 * travels along, while AddForwardStack makes an object with no parent. Crate and pile both take
 * kCrateHeight; with two different values the stacked crates would gap or overlap.
 */
#include "game/templates/StackTemplates.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/objects/CollectablePart.h"
#include "game/objects/ForwardStack.h"
#include "game/objects/Stackable.h"
#include "game/objects/VerticalStack.h"

namespace sf::game {
namespace {

using P = PrimitiveType;

const Color kPartStripe = Colors::white;
constexpr float kPartSize = 0.8f;

// No centre is set: both pieces have their origin in the middle of the body that the box matches.
void Trigger(GameObject& o, const Vec3& size) {
    BoxCollider& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
}

} // namespace

Template StackTemplates::StackableCrate() {
    return Template("Stackable Crate", [](GameObject& o) {
        const Vec3 size{0.8f, kCrateHeight, 0.8f};
        TemplateParts::Add(o, "Body", P::RoundedBox, Vec3(0.0f), size, Palette::Current().crate);
        // 0.02 wider than the body, so the band stands out by 0.01 on each side instead of being
        // hidden inside it.
        TemplateParts::Add(o, "Band", P::Box, Vec3(0.0f), {0.82f, 0.12f, 0.82f}, Palette::Current().dark);
        Trigger(o, size);
        o.AddComponent<Stackable>();
    });
}

Template StackTemplates::StackPart() {
    return Template("Stack Part", [](GameObject& o) {
        // The tag comes from ForwardStack itself, so the part and the stack agree on the text.
        o.SetTag(ForwardStack::kCollectablePartTag);
        TemplateParts::Add(o, "Body", P::RoundedBox, Vec3(0.0f), Vec3(kPartSize),
                           Palette::Current().stackPart);
        // Stripes across the running axis make the spin about it readable.
        TemplateParts::Add(o, "Stripe", P::Box, Vec3(0.0f), {kPartSize + 0.02f, 0.14f, kPartSize + 0.02f},
                           kPartStripe);
        TemplateParts::Add(o, "Stripe", P::Box, Vec3(0.0f), {0.14f, kPartSize + 0.02f, kPartSize + 0.02f},
                           kPartStripe);
        Trigger(o, Vec3(kPartSize));
        Rigidbody& body = o.AddComponent<Rigidbody>();
        // Kinematic: the part goes where its transform is put, and forces do not move it.
        body.SetIsKinematic(true);
        body.useGravity = false;
        o.AddComponent<CollectablePart>();
    });
}

VerticalStack& StackTemplates::AddVerticalStack(GameObject& carrier, int maxStackCount) {
    GameObject& pile = carrier.scene().CreateGameObject("Vertical Stack", &carrier.transform());
    pile.transform().SetLocalPosition(kStackOffset);
    VerticalStack& stack = pile.AddComponent<VerticalStack>();
    stack._heightPerStack = kCrateHeight;
    stack.ChangeMaxStackCount(maxStackCount);
    return stack;
}

ForwardStack& StackTemplates::AddForwardStack(Scene& scene) {
    return scene.CreateGameObject("Forward Stack").AddComponent<ForwardStack>();
}

} // namespace sf::game
