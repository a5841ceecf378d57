#include "game/bot/AutoPlayer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/platform/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Extentions.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/levelend/Finish.h"
#include "game/player/LinearCharacterController.h"
#include "game/ui/TemporaryUIObject.h"

namespace sf::game {
namespace {

std::string OneDecimal(float value) { return Extentions::FormatFloat(value, "0.0"); }

} // namespace

void AutoPlayer::Awake() {
    ahead.reserve(RoadScanner::kReserved);
    progressTime = Time::time();
    startTime = progressTime;
}

void AutoPlayer::OnEnable() { Input::SetSource(this); }

void AutoPlayer::OnDisable() { Input::SetSource(nullptr); }

Vec2 AutoPlayer::Centre() const {
    return {0.5f * static_cast<float>(Input::screenWidth()), kFingerHeight * static_cast<float>(Input::screenHeight())};
}

void AutoPlayer::Update() {
    if (hasStopped) return;
    const GameManager* gm = GameManager::Instance();
    const GameState state = gm ? gm->gameState : GameState::Standby;
    switch (state) {
    case GameState::Standby: WaitForStart(); break;
    case GameState::Playing:
    case GameState::LevelEnd: Steer(); break;
    case GameState::Success:
    case GameState::Fail: AwaitOutcome(state); return;
    }
    WatchProgress();
}

void AutoPlayer::WaitForStart() {
    if (const LevelManager* levels = LevelManager::Instance(); levels && !levels->loadError().empty()) {
        Stop("the level did not load: " + levels->loadError());
        return;
    }
    const TemporaryUIObject* overlay = scene().Find<TemporaryUIObject>();
    if (!overlay || overlay->used()) return;
    // The press that starts the level stays down: the runner takes it as the start of its drag.
    wantDown = true;
    wanted = Centre();
}

void AutoPlayer::Steer() {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    if (!runner || !scanner.ReadRunner(view)) return;
    scanner.ReadAhead(view, RoadPlanner::kLookAhead, ahead);
    target = RoadPlanner::ChooseX(view, ahead);
    if (!down) {
        wantDown = true;
        wanted = Centre();
        return;
    }
    // The runner's target follows the finger's travel since the press, times the drag multiplier.
    const float rigX = runner->transform().position().x;
    const float travel = (target - rigX - runner->xOffset - pressRunnerX) / std::max(runner->dragMultiplier, 1e-3f);
    const float fraction = pressFraction + travel;
    if (fraction < kEdge || fraction > 1.0f - kEdge) {
        wantDown = false; // lift and grip again at the centre, as a thumb at the screen's edge does
        return;
    }
    wanted = {fraction * static_cast<float>(Input::screenWidth()), position.y};
}

void AutoPlayer::AwaitOutcome(GameState outcome) {
    wantDown = false;
    if (outcomeTime < 0.0f) outcomeTime = Time::time();
    if (Time::time() - outcomeTime >= kOutcomeSeconds) Stop(std::string("the level ended: ") + ToString(outcome));
}

void AutoPlayer::WatchProgress() {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    const Transform* character = runner ? runner->player.Get() : nullptr;
    const float z = character ? character->position().z : 0.0f;
    if (z > progressZ + 0.5f) {
        progressZ = z;
        progressTime = Time::time();
    }
    const GameManager* gm = GameManager::Instance();
    const Finish* finish = Finish::Instance();
    if (gm && gm->gameState == GameState::Playing && finish && z > finish->transform().position().z + kPastFinish)
        Stop("the runner passed the finish and the level did not end");
    else if (Time::time() - progressTime >= kStallSeconds)
        Stop("nothing moved on for " + OneDecimal(kStallSeconds) + " s");
    else if (Time::time() - startTime >= kLongestLevel)
        Stop("the level did not end within " + OneDecimal(kLongestLevel) + " s");
}

void AutoPlayer::Stop(const std::string& why) {
    if (hasStopped) return;
    hasStopped = true;
    reason = why;
    wantDown = false;
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    const Transform* character = runner ? runner->player.Get() : nullptr;
    const Finish* finish = Finish::Instance();
    Log::Info("autoplay: stopped, " + why + "; runner at z=" + OneDecimal(character ? character->position().z : 0.0f) +
              (finish ? ", finish at z=" + OneDecimal(finish->transform().position().z) : std::string(", no finish")));
    Application::Quit();
}

void AutoPlayer::Feed(InputQueue& queue, std::int64_t, float) {
    if (wantDown && !down) {
        down = true;
        position = wanted;
        queue.PointerDown(kFinger, position);
        const int width = Input::screenWidth();
        pressFraction = width > 0 ? position.x / static_cast<float>(width) : 0.5f;
        const LinearCharacterController* runner = LinearCharacterController::Instance();
        pressRunnerX = runner ? runner->GetXPos() : 0.0f;
    } else if (!wantDown && down) {
        down = false;
        queue.PointerUp(kFinger, position);
    } else if (down && wanted != position) {
        position = wanted;
        queue.PointerMove(kFinger, position);
    }
}

} // namespace sf::game
