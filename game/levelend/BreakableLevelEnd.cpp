/*
 * Tracks how far the runner gets on the breakable course and keeps the sign showing the best
 * distance. The best index and the completed flag are kept in Prefs, while the last segment
 * reached lives in this object. Rows are built one per Update, or all that remain at once through
 * BuildRemainingRows. Segments report through RegisterHighScore, which compares them with the
 * stored best, moves the sign if they beat it and then checks for the end of the course.
 */
#include "game/levelend/BreakableLevelEnd.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/TextLabel3D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/levelend/EndRoad.h"
#include "game/services/Pelmora.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunManager.h"

namespace sf::game {

int BreakableLevelEnd::HighScoreIndex() const {
    // A stored index beyond this course (another build's course, a damaged store) shows its last segment.
    const int last = std::max(0, static_cast<int>(endRoads.size()) - 1);
    // An empty course gives 0, which is then not a valid index, so callers still check the result
    // against the list.
    return std::clamp(Prefs::GetInt("HighScoreIndex", 0), 0, last);
}

float BreakableLevelEnd::Distance(int index) const {
    const Transform* road = index >= 0 && index < static_cast<int>(endRoads.size())
                                ? endRoads[static_cast<size_t>(index)].Get()
                                : nullptr;
    const float z = road ? road->localPosition().z : 0.0f;
    // Once the course has been completed, a segment at local z 120 reads 120 + 431 = 551; a
    // missing segment counts as z 0.
    return Prefs::GetInt("LevelEndCompleted", 0) == 1 ? z + kCompletedCourseLength : z;
}

std::string BreakableLevelEnd::DistanceText(int index) const {
    return "<size=13>YOUR BEST</size>\n" + Extentions::FormatFloat(Distance(index), "0") + "m";
}

int BreakableLevelEnd::IndexOf(const Transform& er) const {
    for (size_t i = 0; i < endRoads.size(); ++i)
        if (endRoads[i].Get() == &er) return static_cast<int>(i);
    return -1;
}

void BreakableLevelEnd::ShowOnSign(int index) {
    Transform* sign = highScoreSign.Get();
    if (!sign) return;
    if (TextLabel3D* label = sign->gameObject().GetComponentInChildren<TextLabel3D>(true))
        label->SetText(DistanceText(index));
}

Params BreakableLevelEnd::LevelCompletedReport(int collectedMoney) const {
    const Gun* gun = GunManager::CurrentGun();
    return Params::New()
        .Set("collected_stickmen_count", gun ? gun->stickmenCount() : 0)
        .Set("collected_money_amount", collectedMoney)
        .Set("level_end_blocks_no", lastRoadIndex + 1);
}

void BreakableLevelEnd::Init() {
    const int best = HighScoreIndex();
    Transform* sign = highScoreSign.Get();
    const Transform* road = best < static_cast<int>(endRoads.size()) ? endRoads[static_cast<size_t>(best)].Get() : nullptr;
    if (sign && road) sign->SetPosition(road->position() + Vec3(0.0f, 0.0f, kSignAhead));
    ShowOnSign(best);
}

void BreakableLevelEnd::Update() {
    if (builtRows < static_cast<int>(endRoads.size())) BuildNextRow();
}

void BreakableLevelEnd::BuildRemainingRows() {
    while (builtRows < static_cast<int>(endRoads.size())) BuildNextRow();
}

void BreakableLevelEnd::BuildNextRow() {
    // The count goes up before the checks, so a missing segment or one without an EndRoad is
    // passed over instead of being tried again forever. Callers make sure builtRows is below the
    // list's size.
    const int index = builtRows++;
    Transform* segment = endRoads[static_cast<size_t>(index)].Get();
    EndRoad* road = segment ? segment->gameObject().GetComponent<EndRoad>() : nullptr;
    if (road && buildRow) buildRow(*road, index);
}

void BreakableLevelEnd::RegisterHighScore(const Transform& er) {
    const int r = IndexOf(er);
    if (r < 0) {
        Log::Warning("a segment that is not on the level-end course registered; it is ignored");
        return;
    }
    const int s = HighScoreIndex();
    // Set for every segment found on the course, so one below the best still becomes the last one
    // reported.
    lastRoadIndex = r;
    if (r > s) {
        // r was found in the list, so the list is not empty and the clamped s is a valid index.
        const Transform* previous = endRoads[static_cast<size_t>(s)].Get();
        Pelmora::Event("player_crossed_high_score", GameManager::AnalyticsLevel(),
                       Params::New()
                           .Set("previous_highscore", static_cast<double>(previous ? previous->localPosition().z : 0.0f))
                           .Set("new_highscore", static_cast<double>(er.localPosition().z)));
        Prefs::SetInt("HighScoreIndex", r);
        if (Transform* sign = highScoreSign.Get()) Tweens::MoveZ(*sign, er.position().z + kSignAhead, kSignGlideTime);
        ShowOnSign(r);
    }
    // Has to follow the storing of the new best: completion resets the index to 0, and the other
    // order would leave 43 in the store.
    CheckCompletion(r);
}

void BreakableLevelEnd::CheckCompletion(int index) {
    if (index != kLastRoadIndex) return;
    levelEndCompleted = true;
    if (Transform* rocket = rocketTransform.Get()) Tweens::MoveY(*rocket, kRocketHeight, kRocketRiseTime);
    Prefs::SetInt("LevelEndCompleted", 1);
    Prefs::SetInt("HighScoreIndex", 0); // the best distance starts over on the completed course
}

} // namespace sf::game
