/*
 * Answers a handle's state questions by asking Timing, since the handle holds only an id.
 */
#include "engine/routines/CoroutineHandle.hpp"

#include "engine/routines/Timing.hpp"

namespace Engine {

bool CoroutineHandle::IsRunning() const {
    return Timing::IsRunning(*this);
}

bool CoroutineHandle::IsAliveAndPaused() const {
    return Timing::IsAliveAndPaused(*this);
}

}  // namespace Engine
