#pragma once
// The breakable level-end course: a straight run of segments behind a breakable finish. The
// segment the runner last ran into sets the money factor and may beat the best distance, which
// a sign on the course shows. Reaching the last segment completes the course for good: the
// rocket at its end lifts off and the distances count on from the completed course's length.

#include <string>
#include <vector>

#include "engine/scene/MonoSingleton.h"
#include "engine/scene/Ref.h"
#include "game/core/ILevelEndCourse.h"

namespace sf::game {

class EndRoad;

class BreakableLevelEnd : public MonoSingleton<BreakableLevelEnd>, public ILevelEndCourse {
public:
    static constexpr int kLastRoadIndex = 43;              // the end of the course
    static constexpr float kCompletedCourseLength = 431.0f; // added to every distance once completed
    static constexpr float kSignAhead = 10.0f;             // the sign stands this far past its segment
    static constexpr float kSignGlideTime = 0.33f;
    static constexpr float kRocketHeight = 50.0f; // world height the rocket rises to
    static constexpr float kRocketRiseTime = 3.0f;

    std::vector<Ref<Transform>> endRoads; // the segments in running order, index 43 the last
    Ref<Transform> highScoreSign;         // a text label is among its children
    int lastRoadIndex = 0;                // the segment registered last
    bool levelEndCompleted = false;       // the last segment was reached in this level
    Ref<Transform> rocketTransform;
    // Builds the row of the segment at `index` on `road`; set with the course.
    void (*buildRow)(EndRoad& road, int index) = nullptr;

    // The next segment's row, until every segment has one.
    void Update() override;
    // Every row not built yet: the runner is about to meet them.
    void BuildRemainingRows();
    [[nodiscard]] int rowsBuilt() const noexcept { return builtRows; }

    // Puts the sign at the best segment and shows its distance.
    void Init();
    // The runner stopped at segment `er`: a new best moves the sign and is stored; reaching the
    // last segment completes the course. A segment not on the course changes nothing.
    void RegisterHighScore(const Transform& er);

    // "YOUR BEST" and the distance of segment `index`, in whole metres.
    [[nodiscard]] std::string DistanceText(int index) const;
    // The stored best, within the course's segments.
    [[nodiscard]] int HighScoreIndex() const;
    // Blocks reached: the index of the segment registered last, plus 1.
    [[nodiscard]] Params LevelCompletedReport(int collectedMoney) const override;

private:
    [[nodiscard]] float Distance(int index) const;
    [[nodiscard]] int IndexOf(const Transform& er) const;
    void ShowOnSign(int index);
    void CheckCompletion(int index);
    void BuildNextRow();

    int builtRows = 0; // segments 0 .. builtRows - 1 have their row
};

} // namespace sf::game
