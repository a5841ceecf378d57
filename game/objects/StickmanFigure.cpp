/*
 * Builds the figure from a table with one row per bone, and poses and lists its bones. BuildStill
 * creates the transforms and hangs a primitive on each, and Build adds an animator with three
 * clips on top. FindRig, ApplyPose and CollectRigParts then work on the finished hierarchy,
 * finding bones by name or walking them in order.
 */
#include "game/objects/StickmanFigure.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/core/TemplateParts.h"
#include "game/objects/PoseDef.h"
#include "game/objects/StickmanClips.h"

namespace sf::game {
namespace {

using P = PrimitiveType;

// One bone: where it sits in its parent and the primitive that draws it, in the bone's space.
// Limbs hang down -y from their joint; the figure faces +z.
struct BoneSpec {
    int parent; // index into the table; -1 is the model
    Vec3 position;
    P shape;
    Vec3 partCenter;
    Vec3 partSize; // a capsule's y is half its length
};

constexpr float kLimb = 0.11f;

// Rows follow kBones, and a parent's row must come before its children's. Positions add up along
// the chain: the head's centre is at 0.62 + 0.06 + 0.42 + 0.17 = 1.27, and half its 0.36 size on
// top gives the 1.45 of kHeight.
const BoneSpec kRig[] = {
    {-1, {0, StickmanClips::HipsHeight(), 0}, P::Sphere, {0, 0.02f, 0}, {0.28f, 0.18f, 0.2f}},     // Hips
    {0, {0, 0.06f, 0}, P::Capsule, {0, 0.2f, 0}, {0.3f, 0.24f, 0.22f}},                              // Spine
    {1, {0, 0.42f, 0}, P::Sphere, {0, 0.17f, 0}, {0.36f, 0.36f, 0.36f}},                             // Head
    {1, {-0.2f, 0.36f, 0}, P::Capsule, {0, -0.11f, 0}, {0.1f, 0.135f, 0.1f}},                        // UpperArm.L
    {3, {0, -0.22f, 0}, P::Capsule, {0, -0.1f, 0}, {0.09f, 0.12f, 0.09f}},                           // LowerArm.L
    {4, {0, -0.21f, 0}, P::Sphere, {0, 0, 0}, {0.12f, 0.12f, 0.12f}},                                // Hand.L
    {1, {0.2f, 0.36f, 0}, P::Capsule, {0, -0.11f, 0}, {0.1f, 0.135f, 0.1f}},                         // UpperArm.R
    {6, {0, -0.22f, 0}, P::Capsule, {0, -0.1f, 0}, {0.09f, 0.12f, 0.09f}},                           // LowerArm.R
    {7, {0, -0.21f, 0}, P::Sphere, {0, 0, 0}, {0.12f, 0.12f, 0.12f}},                                // Hand.R
    {0, {-0.09f, -0.02f, 0}, P::Capsule, {0, -0.15f, 0}, {0.12f, 0.17f, 0.12f}},                     // UpperLeg.L
    {9, {0, -0.3f, 0}, P::Capsule, {0, -0.13f, 0}, {kLimb, 0.16f, kLimb}},                           // LowerLeg.L
    {10, {0, -0.27f, 0}, P::RoundedBox, {0, -0.005f, 0.04f}, {0.12f, 0.07f, 0.22f}},                 // Foot.L
    {0, {0.09f, -0.02f, 0}, P::Capsule, {0, -0.15f, 0}, {0.12f, 0.17f, 0.12f}},                      // UpperLeg.R
    {12, {0, -0.3f, 0}, P::Capsule, {0, -0.13f, 0}, {kLimb, 0.16f, kLimb}},                          // LowerLeg.R
    {13, {0, -0.27f, 0}, P::RoundedBox, {0, -0.005f, 0.04f}, {0.12f, 0.07f, 0.22f}},                 // Foot.R
};
// Names and rows are paired by index alone. This checks the count, not the order, so a bone moved
// in one table must be moved in the other, and the parent indices adjusted.
static_assert(std::size(kRig) == StickmanFigure::kBones.size(), "one spec per bone");

// Depth first and starting with t itself, so a pose can turn the rig root too; the first match
// wins.
Transform* FindBone(Transform& t, std::string_view name) {
    if (t.gameObject().name() == name) return &t;
    for (size_t i = 0; i < t.childCount(); ++i)
        if (Transform* found = FindBone(t.GetChild(i), name)) return found;
    return nullptr;
}

// Lists a parent before its children and siblings in creation order, which is the order of kBones;
// matching bones by index between figures rests on this.
void AppendPreorder(Transform& t, std::vector<Ref<Transform>>& parts) {
    parts.push_back(t);
    for (size_t i = 0; i < t.childCount(); ++i) AppendPreorder(t.GetChild(i), parts);
}

} // namespace

Animator& StickmanFigure::Build(GameObject& parent, const Color& color, float scale) {
    Animator& animator = BuildStill(parent, color, scale).AddComponent<Animator>();
    animator.AddClip(StickmanClips::Idle());
    animator.AddClip(StickmanClips::Run());
    animator.AddClip(StickmanClips::Dance());
    // Far down the road a figure is lost in the fog: its dance need not be worked out.
    animator.cullOutOfView = true;
    return animator;
}

GameObject& StickmanFigure::BuildStill(GameObject& parent, const Color& color, float scale) {
    Scene& scene = parent.scene();
    GameObject& model = scene.CreateGameObject("Model", &parent.transform());
    // StickmanDummy takes child 0 as the model, so the model must stay ahead of children the
    // parent already has.
    model.transform().SetAsFirstSibling();
    model.transform().SetLocalScale(Vec3(scale));
    SkinnedMeshRenderer& body = model.AddComponent<SkinnedMeshRenderer>();
    body.SetSharedMaterial(TemplateParts::SharedMaterial(color));
    std::array<Transform*, kBones.size()> bones{};
    for (size_t i = 0; i < kBones.size(); ++i) {
        const BoneSpec& spec = kRig[i];
        // Reads a pointer stored by an earlier pass of this loop; a parent placed later in the
        // table would still be null here.
        Transform* boneParent = spec.parent < 0 ? &model.transform() : bones[static_cast<size_t>(spec.parent)];
        Transform& bone = scene.CreateGameObject(std::string(kBones[i]), boneParent).transform();
        bone.SetLocalPosition(spec.position);
        bones[i] = &bone;
        // The scale applies first and the shift second, so partCenter stays in bone units: the
        // head's sphere sits 0.17 up, not 0.17 * 0.36 = 0.06.
        const Mat4 offset = glm::scale(glm::translate(Mat4(1.0f), spec.partCenter), spec.partSize);
        body.AddPart(bone, Primitives::Shared(spec.shape), offset);
    }
    return model;
}

// Rotations replace the current ones instead of adding to them, so applying a pose twice changes
// nothing. If a pose lists a bone twice, the later entry stands and both are counted.
int StickmanFigure::ApplyPose(Transform& rig, const PoseDef& pose) {
    int turned = 0;
    for (const BoneRotation& r : pose.bones) {
        if (Transform* bone = FindBone(rig, r.bone)) {
            bone->SetLocalRotation(EulerToQuat(r.euler));
            ++turned;
        }
    }
    return turned;
}

Transform* StickmanFigure::FindRig(Transform& model) { return model.Find(kBones[0]); }

void StickmanFigure::CollectRigParts(Transform& rig, std::vector<Ref<Transform>>& parts) {
    // Emptied first, so that a reused list keeps bone k at index k.
    parts.clear();
    AppendPreorder(rig, parts);
}

} // namespace sf::game
