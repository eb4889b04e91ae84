#pragma once

#include "engine/routines/CoroutineHandle.hpp"

namespace Engine {

// Yielded by a routine to be held until another routine ends (see Timing::WaitUntilDone).
struct WaitForRoutine {
    CoroutineHandle target;
    // The waiter started the target as its own nested step: killing or pausing the waiter by
    // handle reaches the target too, and a target that ended at once hands control straight back.
    bool nested = false;
};

}  // namespace Engine
