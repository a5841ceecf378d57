#pragma once
// The rigged little person of the game, built of primitives. Under the object it is given:
//   Model          the animator and the one body renderer (stickmanModel: the first child)
//     Hips         the rig root; the bones below follow kBones in hierarchy order
// Every figure has the same bones in the same order, so bone k of one matches bone k of any
// other (a pose slot, a dummy). All parts of a figure share one material of its colour, and
// figures of one colour draw in the same batches.

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"

namespace sf {
class Animator;
class GameObject;
class Transform;
} // namespace sf

namespace sf::game {

struct PoseDef;

class StickmanFigure {
public:
    // Hierarchy order: each bone's parent comes before it.
    static constexpr std::array<std::string_view, 15> kBones = {
        "Hips",       "Spine",      "Head",   "UpperArm.L", "LowerArm.L", "Hand.L",     "UpperArm.R", "LowerArm.R",
        "Hand.R",     "UpperLeg.L", "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R", "Foot.R",
    };
    static constexpr float kHeight = 1.45f; // units, feet to the top of the head, at scale 1

    // Builds the figure under `parent` at `scale`, its animator holding the clips "Idle"
    // (playing), "Run" and "Dance"; it rests while out of the camera's view.
    static Animator& Build(GameObject& parent, const Color& color, float scale = 1.0f);
    // The same figure without an animator, for poses that are held and never played; returns
    // its model.
    static GameObject& BuildStill(GameObject& parent, const Color& color, float scale = 1.0f);
    // Turns the bones under `rig` to `pose`; bones the pose names that the rig lacks are
    // skipped. Returns how many bones it turned.
    static int ApplyPose(Transform& rig, const PoseDef& pose);
    // The rig root ("Hips") under a figure's model; null when the model has none.
    [[nodiscard]] static Transform* FindRig(Transform& model);
    // Replaces `parts` with `rig` and every transform under it, in hierarchy order.
    static void CollectRigParts(Transform& rig, std::vector<Ref<Transform>>& parts);
};

} // namespace sf::game
