#include "game/bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>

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

Vec2 AutoPlayer::PressPoint(float travel) {
    const float fraction = 0.5f - 0.5f * std::clamp(travel, -(1.0f - 2.0f * kEdge), 1.0f - 2.0f * kEdge);
    return {fraction * static_cast<float>(Input::screenWidth()), kFingerHeight * static_cast<float>(Input::screenHeight())};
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
    wanted = PressPoint(0.0f);
}

void AutoPlayer::Steer() {
    const LinearCharacterController* runner = LinearCharacterController::Instance();
    RunnerView view;
    if (!runner || !scanner.ReadRunner(view)) return;
    scanner.ReadAhead(view, RoadPlanner::kLookAhead, ahead);
    if (!plan.Holds(view, ahead)) plan.Make(view, ahead);
    const float target = plan.Choose(view, ahead);
    const float perWidth = std::max(runner->dragMultiplier, 1e-3f); // units of sideways travel per screen width
    if (!down) {
        wantDown = true;
        wanted = PressPoint((target - view.x) / perWidth);
        return;
    }
    // The runner's target follows the finger's travel since the press, times the drag multiplier.
    const float rigX = runner->transform().position().x;
    const float fraction = pressFraction + (target - rigX - runner->xOffset - pressRunnerX) / perWidth;
    const float reachable = std::clamp(fraction, kEdge, 1.0f - kEdge);
    const float x = reachable * static_cast<float>(Input::screenWidth());
    if (reachable != fraction && std::abs(position.x - x) < 0.5f) {
        wantDown = false; // at the screen's edge: lift and grip again where the drag fits, as a thumb does
        return;
    }
    wanted = {x, position.y};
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
    // Crossing the finish may hand the runner to a level-end run that carries it far on: only a
    // runner still running on its own has missed the end.
    const bool runningOnItsOwn = runner && runner->enabled() && gm && gm->gameState == GameState::Playing;
    if (runningOnItsOwn && finish && z > finish->transform().position().z + kPastFinish)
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
