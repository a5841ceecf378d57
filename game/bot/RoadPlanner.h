#pragma once
// The bot's judgement: from what lies a short way ahead of the runner, the world x to steer to.
// Every object ahead is a row; a lane (one of kLanes across the runner's bounds) scores what the
// runner would meet in it, and a plan of lanes, one per row, must be reachable at the runner's
// sideways speed in the road between leaving one object and meeting the next. The best plan's
// first lane is the target. Pure: the same view gives the same x.

#include <array>
#include <span>

namespace sf::game {

// A giant is a breakable that running into costs nothing and that pays for every hit: each
// frees the stickmen its damage is worth.
enum class RoadThingKind { Stickman, Money, Gate, Obstacle, Breakable, Giant };

// One object on the road, as the bot sees it: its extent across the road and the stretch of
// the character's way along which the runner's contact volume overlaps it.
struct RoadThing {
    RoadThingKind kind = RoadThingKind::Stickman;
    float minX = 0.0f, maxX = 0.0f; // world x covered by its contact volume
    float z = 0.0f;                 // the character's world z when contact begins (behind it once begun)
    float endZ = 0.0f;              // ... and ends: the runner keeps its lane until past it
    int value = 0;                  // a gate's signed value; money and stickmen: how many
    int damage = 0;                 // obstacles and breakables: stickmen lost on contact
    int health = 0;                 // breakables and giants: hit points
    float worth = 0.0f;             // breakables and giants: what breaking it pays, in stickmen
    bool inGunSight = true;         // breakables and giants: on the layer the gun's aim looks for
};

// The runner and its gun as they are now.
struct RunnerView {
    // Road coordinates: world x and z on a straight road; on a curved one x across the road
    // (to its right) and z the distance along it.
    float x = 0.0f, z = 0.0f;          // position of the character
    float rigX = 0.0f;                 // x of the rig the character steers inside
    float lowX = -2.5f, highX = 2.5f;  // x the character may reach
    float halfWidth = 0.4f;            // of its contact volume
    float contactAhead = 0.4f;         // how far its contact volume reaches ahead of the character
    float contactBehind = 0.4f;        // ... and behind it
    float forwardSpeed = 10.0f;        // units per second along +z, > 0 while running
    float sidewaysSpeed = 20.0f;       // units per second toward the steering target
    float muzzleOffset = 0.0f;         // x of the gun's muzzle minus the character's x
    int stickmen = 0;                  // on the gun
    int gunDamage = 1;                 // per shot
    float fireInterval = 0.2f;         // seconds between shots
    float gunRange = 15.0f;            // how far ahead the gun sees breakables
};

class RoadPlanner {
public:
    static constexpr int kLanes = 25;
    static constexpr float kLookAhead = 24.0f;  // units ahead the bot considers
    static constexpr int kMaxRows = 48;         // nearest objects planned over; the rest wait
    static constexpr float kFatal = -1000.0f;   // a lane that would empty the gun
    static constexpr float kHarmMargin = 0.3f;  // extra room kept from whatever hurts
    static constexpr float kGateInset = 0.4f;   // the runner's centre this far inside a gate panel
    static constexpr float kMoneyWorth = 0.3f;  // one money pickup, in stickmen
    static constexpr float kReaction = 0.15f;   // seconds lost before the gun settles on a target
    static constexpr float kSlowest = 1.0f;     // forward speed assumed while bouncing or stopped, units per second

    // The world x to steer to: the nearest lane of the best plan; the runner's own x with nothing ahead.
    [[nodiscard]] static float ChooseX(const RunnerView& runner, std::span<const RoadThing> ahead);
    // What meeting `thing` in the lane at `x` is worth, in stickmen (kFatal when it empties the gun).
    [[nodiscard]] static float Score(const RunnerView& runner, const RoadThing& thing, float x);
    // Whether the gun, lined up now, wears the breakable down before the runner reaches it.
    [[nodiscard]] static bool CanShootDown(const RunnerView& runner, const RoadThing& breakable);
    // How far before the breakable the muzzle must be in line to break it; -1 when the gun cannot.
    [[nodiscard]] static float ShotLead(const RunnerView& runner, const RoadThing& breakable);
    // The hit points the gun takes off a giant, lined up from now until the runner reaches it.
    [[nodiscard]] static int DamageBeforeReaching(const RunnerView& runner, const RoadThing& giant);

private:
    friend class LanePlan;
    using Lanes = std::array<float, kLanes>;
    [[nodiscard]] static Lanes LanePositions(const RunnerView& runner);
    [[nodiscard]] static bool Touches(const RunnerView& runner, const RoadThing& thing, float x, float margin);
    // Whether moving sideways from `a` to `b` comes near `thing`.
    [[nodiscard]] static bool Sweeps(const RunnerView& runner, const RoadThing& thing, float a, float b);
    [[nodiscard]] static bool InLineOfFire(const RunnerView& runner, const RoadThing& thing, float x);
    // Whether meeting `thing` costs stickmen (a breakable the gun can break in time does not).
    [[nodiscard]] static bool Hurts(const RunnerView& runner, const RoadThing& thing);
    // Where the runner must be in the lane at `x` to meet `thing` as that lane scores it.
    [[nodiscard]] static float EntryZ(const RunnerView& runner, const RoadThing& thing, float x);
};

} // namespace sf::game
