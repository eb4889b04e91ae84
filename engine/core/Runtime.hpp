#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/MainThreadQueue.hpp"
#include "engine/core/Time.hpp"

namespace Engine {

class ObjectWorld;
class SceneManagerState;

// The phases of one frame, in order. Subsystems (routines, tweens, physics, renderer, ...)
// hook into them; the component lifecycle runs between them:
//   platform events (pushed by the run loop before Step) -> pending scene operations ->
//   Start of components not yet started -> FixedStep x n -> Update hooks -> component Update ->
//   main-thread continuations (awaiting code whose task ended) -> Tween -> SlowUpdate -> Render ->
//   EndOfFrame -> deferred destruction.
enum class FramePhase { FixedStep, Update, Tween, SlowUpdate, Render, EndOfFrame };

// Base of a lazily created engine subsystem owned by the Runtime (the routine scheduler, the
// tween engine, the bus, ...). Subsystems live until the Runtime ends, across scene loads.
class Subsystem {
public:
    virtual ~Subsystem() = default;
};

struct RuntimeOptions {
    // Headless runs step exactly 1/60 s a frame and read no clock.
    bool headless = true;
};

// One running game: time, application state, scenes and their objects, and the subsystems.
// Exactly one Runtime is current at a time (tests make one per test); the static facades
// (Time, SceneManager, Application, Timing, ...) talk to the current one.
class Runtime {
public:
    using HookId = std::uint64_t;

    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Throws InvalidOperationException when no Runtime exists.
    static Runtime& Current();
    static Runtime* TryCurrent();

    // Runs one frame. realDeltaSeconds is the real time the frame took (1/60 headless).
    void Step(double realDeltaSeconds);
    // One headless frame of exactly 1/60 s.
    void Step() { Step(1.0 / 60.0); }
    void StepFrames(int count) {
        for (int i = 0; i < count; ++i) {
            Step();
        }
    }

    HookId AddHook(FramePhase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    // The subsystem of type T, created on first use with T(Runtime&). Finding one is an index
    // into a table, so facades may look theirs up every call.
    template <class T>
    T& GetSubsystem() {
        if (T* found = FindSubsystem<T>()) {
            return *found;
        }
        auto created = std::make_unique<T>(*this);
        T& result = *created;
        const std::size_t slot = SubsystemSlot<T>();
        if (slot >= slots_.size()) {
            slots_.resize(slot + 1, nullptr);
        }
        slots_[slot] = &result;
        subsystems_.push_back({slot, std::move(created)});
        return result;
    }

    template <class T>
    T* FindSubsystem() {
        const std::size_t slot = SubsystemSlot<T>();
        return slot < slots_.size() ? static_cast<T*>(slots_[slot]) : nullptr;
    }

    const RuntimeOptions& Options() const { return options_; }
    TimeState& TimeValues() { return time_; }
    ApplicationState& ApplicationValues() { return application_; }
    ObjectWorld& Objects() { return *objects_; }
    SceneManagerState& Scenes() { return *scenes_; }

private:
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> run;
    };

    struct OwnedSubsystem {
        std::size_t slot;
        std::unique_ptr<Subsystem> subsystem;
    };

    // A number for each subsystem type, the same in every Runtime, handed out on first use.
    static std::size_t NextSubsystemSlot();
    template <class T>
    static std::size_t SubsystemSlot() {
        static const std::size_t slot = NextSubsystemSlot();
        return slot;
    }

    void RunHooks(FramePhase phase);
    void AdvanceClock(double realDeltaSeconds);
    void RunFixedSteps();

    RuntimeOptions options_;
    TimeState time_;
    ApplicationState application_;
    std::unique_ptr<ObjectWorld> objects_;
    std::unique_ptr<SceneManagerState> scenes_;
    // Where code awaiting a task on this Runtime's thread goes on; drained once a frame. Shared: a
    // task ending on another thread after this Runtime is gone still finds a (closed) queue.
    std::shared_ptr<MainThreadQueue> mainThread_;
    MainThreadQueue* previousMainThread_ = nullptr;
    std::vector<Hook> hooks_;
    HookId lastHookId_ = 0;
    // In order of creation, so that they end in reverse.
    std::vector<OwnedSubsystem> subsystems_;
    // Indexed by SubsystemSlot; null where this Runtime has none of that type.
    std::vector<Subsystem*> slots_;
    Runtime* previous_ = nullptr;
};

}  // namespace Engine
