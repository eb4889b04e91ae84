#include "engine/core/Runtime.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.hpp"
#include "engine/core/ObjectWorld.hpp"
#include "engine/core/SceneManager.hpp"

namespace Engine {

namespace {

Runtime* current = nullptr;
// How many subsystem types have a slot: it numbers types, it holds no state of a run.
std::size_t subsystemTypes = 0;

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(options),
      objects_(std::make_unique<ObjectWorld>(*this)),
      scenes_(std::make_unique<SceneManagerState>(*this)),
      mainThread_(std::make_shared<MainThreadQueue>()),
      previousMainThread_(MainThreadQueue::MakeCurrentOnThisThread(mainThread_.get())),
      previous_(current) {
    current = this;
}

Runtime::~Runtime() {
    // Objects go first (their OnDestroy may still kill routines or tweens), then the
    // subsystems in reverse order of creation.
    scenes_->UnloadEverything();
    // A subsystem is out of the table before it ends, so that it cannot be found half gone.
    while (!subsystems_.empty()) {
        OwnedSubsystem last = std::move(subsystems_.back());
        subsystems_.pop_back();
        slots_[last.slot] = nullptr;
        last.subsystem.reset();
    }
    hooks_.clear();
    mainThread_->Close();
    MainThreadQueue::MakeCurrentOnThisThread(previousMainThread_);
    current = previous_;
}

Runtime& Runtime::Current() {
    if (current == nullptr) {
        throw InvalidOperationException("No engine runtime is running.");
    }
    return *current;
}

Runtime* Runtime::TryCurrent() {
    return current;
}

std::size_t Runtime::NextSubsystemSlot() {
    return subsystemTypes++;
}

Runtime::HookId Runtime::AddHook(FramePhase phase, std::function<void()> hook) {
    hooks_.push_back({++lastHookId_, phase, std::move(hook)});
    return lastHookId_;
}

void Runtime::RemoveHook(HookId id) {
    std::erase_if(hooks_, [id](const Hook& hook) { return hook.id == id; });
}

void Runtime::RunHooks(FramePhase phase) {
    // Indexed: a hook may add another (a subsystem created lazily during the frame).
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
        if (hooks_[i].phase == phase) {
            hooks_[i].run();
        }
    }
}

void Runtime::AdvanceClock(double realDeltaSeconds) {
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    time_.frameCount += 1;
    time_.realtimeSinceStartup += realDeltaSeconds;
    time_.unscaledDeltaTime = std::min(realDeltaSeconds, time_.maximumDeltaTime);
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.time += time_.deltaTime;
}

void Runtime::RunFixedSteps() {
    // Fixed time catches up with game time in whole steps; a small tolerance keeps exact
    // 1/60 s frames from drifting a step because of rounding.
    constexpr double tolerance = 1e-9;
    while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + tolerance) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        RunHooks(FramePhase::FixedStep);
        time_.inFixedStep = false;
        objects_->SweepDestroyed();
    }
}

void Runtime::Step(double realDeltaSeconds) {
    AdvanceClock(realDeltaSeconds);
    scenes_->ProcessOperations();
    objects_->RunStarts();
    RunFixedSteps();
    RunHooks(FramePhase::Update);
    objects_->RunUpdates();
    mainThread_->Drain();
    objects_->SweepDestroyed();
    RunHooks(FramePhase::Tween);
    RunHooks(FramePhase::SlowUpdate);
    objects_->SweepDestroyed();
    RunHooks(FramePhase::Render);
    RunHooks(FramePhase::EndOfFrame);
    objects_->SweepDestroyed();
}

}  // namespace Engine
