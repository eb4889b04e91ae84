#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/routines/Timing.hpp"

// Small routines the scheduler tests drive. Each records the frame (Time::frameCount) of the steps
// it takes into a vector owned by the test, which outlives every routine of that test.
namespace RoutineProbes {

using Frames = std::vector<std::int64_t>;

inline std::int64_t Frame() {
    return Engine::Time::frameCount();
}

// Steps once a frame forever.
inline Engine::Routine EveryFrame(Frames& steps) {
    for (;;) {
        steps.push_back(Frame());
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

// Takes `frames` more steps after its first, one a frame, then ends.
inline Engine::Routine RunFor(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

// Sets the flag when its frame is destroyed, whether it ended or was killed.
struct DestroyedFlag {
    bool* destroyed;
    ~DestroyedFlag() { *destroyed = true; }
};

inline Engine::Routine EveryFrameUntilDestroyed(bool& destroyed, Frames& steps) {
    const DestroyedFlag flag{&destroyed};
    for (;;) {
        steps.push_back(Frame());
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

// Appends `mark` to the trace at every step.
inline Engine::Routine Trace(std::string& trace, char mark) {
    for (;;) {
        trace += mark;
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

}  // namespace RoutineProbes
