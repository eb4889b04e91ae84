#pragma once

namespace Engine {

// Yielded by a routine to be held until condition() == expected (see Timing::WaitUntilTrue).
// The object lives in the routine's frame until the routine resumes, so the scheduler polls it
// in place: nothing is copied or allocated per wait.
template <class F>
struct WaitForCondition {
    F condition;
    bool expected;
};

}  // namespace Engine
