/*
 * Checks that an exception leaving a routine stays inside the scheduler: it is logged once as an
 * error, the routine ends, and waiting routines go on. One parameterised test starts a routine
 * that throws at a chosen point, steps three frames, then reads the handle, the captured log and
 * the waiters' record. The routines write `ranAfter` and `resumed` through references, so both
 * must live as long as the routines step.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/routines/Timing.hpp"
#include "tests/engine/routines/RoutineProbes.hpp"

using namespace Engine;
using namespace RoutineProbes;

namespace {

enum class Throws { InFirstStep, InLaterStep, InCondition };

struct ErrorCase {
    const char* name;
    Throws where;
    // An empty tag leaves the quoted name out of the expected message.
    const char* tag;
    const char* logged;
};

// The bool return type lets the call stand to the right of && in a condition; no value ever comes
// back.
bool Explode() {
    throw std::runtime_error("the routine broke");
}

Routine Failing(Throws where, bool& ranAfter) {
    if (where == Throws::InLaterStep) {
        co_yield Timing::WaitForOneFrame;
    }
    if (where == Throws::InCondition) {
        // Holds at first, so the scheduler is the one that polls it into the throw.
        bool polled = false;
        co_yield Timing::WaitUntilTrue([&polled] { return std::exchange(polled, true) && Explode(); });
    } else {
        Explode();
    }
    ranAfter = true;
    co_yield Timing::WaitForOneFrame;
}

Routine WaitUntilDoneOf(const CoroutineHandle& target, Frames& resumed) {
    co_yield Timing::WaitUntilDone(target);
    resumed.push_back(Frame());
}

class RoutinesErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(RoutinesErrors, ExceptionIsLoggedAndEndsTheRoutine) {
    const ErrorCase& c = GetParam();
    Runtime runtime;
    LogCapture log;
    bool ranAfter = false;
    Frames resumed;
    CoroutineHandle failing;
    Timing::RunCoroutine(WaitUntilDoneOf(failing, resumed));
    // With InFirstStep the throw happens inside this call, yet the call still returns a handle.
    failing = Timing::RunCoroutine(Failing(c.where, ranAfter), Segment::Update, c.tag);
    Timing::RunCoroutine(WaitUntilDoneOf(failing, resumed));
    // The other two cases throw in frame 1: the condition is polled once at the yield (false) and
    // again in the next tick, where it throws.
    runtime.StepFrames(3);

    // A handle stays valid after its routine has ended; IsRunning tells the two states apart.
    EXPECT_TRUE(failing.IsValid());
    EXPECT_FALSE(failing.IsRunning());
    EXPECT_FALSE(ranAfter);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged))
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_EQ(resumed.size(), 2u) << "whatever waited for it is released";
}

INSTANTIATE_TEST_SUITE_P(
    Routines, RoutinesErrors,
    testing::Values(ErrorCase{"InFirstStep", Throws::InFirstStep, "",
                              "Routine ended by an exception: the routine broke"},
                    ErrorCase{"InLaterStep", Throws::InLaterStep, "Probe",
                              "Routine 'Probe' ended by an exception: the routine broke"},
                    ErrorCase{"InPolledCondition", Throws::InCondition, "Probe",
                              "Routine 'Probe' ended by an exception: the routine broke"}),
    [](const testing::TestParamInfo<ErrorCase>& tested) { return std::string(tested.param.name); });

}  // namespace
