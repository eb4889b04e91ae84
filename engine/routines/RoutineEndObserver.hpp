#pragma once

#include <cstdint>
#include <exception>

namespace Engine {

enum class RoutineEnd : std::uint8_t { Finished, Failed, Killed };

// Told once how a routine ended, when its frame goes: it ran to its end, an exception left it (the
// scheduler has logged it), or it was killed (or dropped unstarted). Called from the frame's
// destruction, inside the scheduler: it must not throw and must not reach the scheduler.
class RoutineEndObserver {
public:
    virtual ~RoutineEndObserver() = default;
    virtual void Ended(RoutineEnd how, const std::exception_ptr& exception) noexcept = 0;
};

}  // namespace Engine
