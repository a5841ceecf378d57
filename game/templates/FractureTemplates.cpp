/*
 * Builds a block out of separate rigid pieces, all listed in the FractureObstacle on the root, so
 * that it can come apart without being cut at run time.
 */
#include "game/templates/FractureTemplates.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/core/Palette.h"
#include "game/core/TemplateParts.h"
#include "game/objects/FractureObstacle.h"

namespace sf::game {
namespace {

constexpr Vec3 kBlockSize{1.8f, 1.8f, 1.2f};

} // namespace

Template FractureTemplates::ShatterBlock() {
    return Template("Shatter Block", [](GameObject& o) {
        FractureObstacle& fracture = o.AddComponent<FractureObstacle>();
        // Two shades in a checker, so the cuts read once the pieces fly.
        const Color shades[] = {Palette::Current().block, Palette::Current().blockLight};
        // Two pieces per axis make each one 0.9 x 0.9 x 0.6.
        const Vec3 piece = kBlockSize / static_cast<float>(kPiecesPerAxis);
        for (int x = 0; x < kPiecesPerAxis; ++x)
            for (int y = 0; y < kPiecesPerAxis; ++y)
                for (int z = 0; z < kPiecesPerAxis; ++z) {
                    const Vec3 cell{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
                    // Centres the block in x and z but not in y, so its underside is at 0: the
                    // first piece sits at (-0.45, 0.45, -0.3).
                    const Vec3 centre =
                        (cell + 0.5f) * piece - Vec3(kBlockSize.x * 0.5f, 0.0f, kBlockSize.z * 0.5f);
                    // The 2% shrink leaves a thin gap between neighbours.
                    MeshRenderer& shard = TemplateParts::Add(o, "Piece", PrimitiveType::RoundedBox, centre,
                                                             piece * 0.98f, shades[(x + y + z) % 2]);
                    Rigidbody& body = shard.gameObject().AddComponent<Rigidbody>();
                    // Kinematic and without gravity, the pieces hold their places until something
                    // releases them.
                    body.SetIsKinematic(true);
                    body.useGravity = false;
                    fracture.rigidbodies.emplace_back(body);
                }
    });
}

} // namespace sf::game
