#pragma once
// The tweens of one scene: a pool of records, advanced once a frame after Update and routines
// (SceneSystem::AfterUpdate), in play time unless a tween asks for real time. Reach it through
// `scene.System<TweenService>()`, or through the Tweens front.
//
// Tweens belong to the scene that created them and end with it, without callbacks. A tween whose
// Transform or target is destroyed goes the same way once the object is deleted at the end of the
// frame (its handle reads inactive from then on); that is checked through the object handles
// every frame rather than on each destroy, which would cost every tween once per object. Records are
// pooled and reserved ahead; advancing running tweens allocates nothing. Killing by target visits
// only that target's tweens, through an index by target. Tweens may be created, killed or
// completed from any callback, including their own.
//
// [SECTION] creation   [SECTION] controls   [SECTION] frame   [SECTION] handle plumbing

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/SceneSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenDef.h"
#include "engine/tween/TweenTargetIndex.h"

namespace sf {

struct TweenRecord;

class TweenService final : public SceneSystem {
public:
    explicit TweenService(Scene& scene); // made by Scene::System
    ~TweenService() override;
    TweenService(const TweenService&) = delete;
    TweenService& operator=(const TweenService&) = delete;

    // [SECTION] creation: the tween takes the default ease and plays from the next frame.
    Tween Create(TweenDef def);
    Sequence CreateSequence();
    // Makes room for `count` tweens at once, so that creating them later does not grow the pool.
    void Reserve(size_t count);

    // The ease of new tweens (not sequences, which are linear): out-quad unless changed.
    static void SetDefaultEase(Ease ease) noexcept;
    [[nodiscard]] static Ease defaultEase() noexcept;

    // [SECTION] controls, on tweens that are not inside a sequence. Each returns how many it hit.
    int Kill(const Object& target, bool complete = false);
    int Kill(const TweenId& id, bool complete = false);
    int Complete(const Object& target);
    int Complete(const TweenId& id);
    int KillAll(bool complete = false);
    // Tweens alive and not inside a sequence.
    [[nodiscard]] size_t activeCount() const noexcept;
    [[nodiscard]] size_t capacity() const noexcept { return blocks.size() * kBlockSize; }

    // [SECTION] frame
    void AfterUpdate() override;

    // [SECTION] handle plumbing: the service and record behind a handle, or null when stale.
    [[nodiscard]] static TweenService* Find(std::uint32_t serviceId) noexcept;
    [[nodiscard]] static const std::vector<TweenService*>& liveServices() noexcept;
    [[nodiscard]] TweenRecord* Resolve(const Tween& tween) const noexcept;

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kBlockShift = 8;
    static constexpr std::uint32_t kBlockSize = 1u << kBlockShift; // records never move once made

    [[nodiscard]] TweenRecord& Record(std::uint32_t index) const noexcept;
    [[nodiscard]] Tween HandleOf(std::uint32_t index) const noexcept;
    std::uint32_t Allocate();
    void Grow();
    void Compact();
    void ReleaseTree(std::uint32_t index);
    void Retarget(std::uint32_t index, Handle target);

    // Moves a record to `position` seconds from its beginning (delay included), writing values
    // and firing what it passes. Each of these returns false once the record died on the way
    // (a callback or a setter may kill anything).
    bool Goto(std::uint32_t index, double position);
    bool PlayLoops(std::uint32_t index, double elapsed, bool forward);
    bool ApplyAt(std::uint32_t index, int loop, double local);
    bool SequenceTo(std::uint32_t index, double time);
    bool RewindChildren(std::uint32_t index);
    bool Startup(std::uint32_t index);
    bool Fire(std::uint32_t index, TweenCallback TweenRecord::*callback);

    void KillRecord(std::uint32_t index, bool notify);
    void CompleteRecord(std::uint32_t index);
    void RestartRecord(std::uint32_t index);
    void AddToSequence(std::uint32_t sequence, double at, const Tween& tween, bool setsJoinPoint);
    void AddCallback(std::uint32_t sequence, double at, TweenCallback callback);
    // False once an object that the record or one of its nested tweens writes or targets is gone.
    [[nodiscard]] bool TreeIsAlive(std::uint32_t index) const;
    // One loop of a record (a sequence not yet started: its timeline so far), and its whole
    // place in a sequence: delay and loops included.
    [[nodiscard]] double LengthOf(std::uint32_t index) const;
    [[nodiscard]] double SpanOf(std::uint32_t index) const;
    template <typename Match> int ForEachTopLevel(Match match, bool complete);
    // Kills or completes a live top-level record; false when its object was gone (no callbacks).
    bool Hit(std::uint32_t index, bool complete);

    std::uint32_t id;
    std::vector<std::unique_ptr<TweenRecord[]>> blocks;
    std::vector<std::uint32_t> freeList;
    std::vector<std::uint32_t> active; // top-level records in creation order (dead ones until compacted)
    TweenTargetIndex byTarget;         // every live record with a target
    std::vector<std::uint32_t> hits;   // records a kill by target visits; kills from its callbacks stack on top
    std::uint64_t created = 0;         // records handed out so far: their creation order
};

} // namespace sf
