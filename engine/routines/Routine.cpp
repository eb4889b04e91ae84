/*
 * Moves and destroys the coroutine frame that a Routine owns, leaving a moved-from Routine empty.
 */
#include "engine/routines/Routine.hpp"

namespace Engine {

Routine::Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) {
            // Destroying the frame runs its promise's destructor, which tells an attached observer
            // how the routine ended.
            frame_.destroy();
        }
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

void Routine::OnEnd(std::unique_ptr<RoutineEndObserver> observer) {
    if (frame_) {
        // Replaces an observer set earlier, which is then destroyed without being told.
        frame_.promise().SetEndObserver(std::move(observer));
    } else if (observer) {
        observer->Ended(RoutineEnd::Killed, nullptr);
    }
}

Routine::~Routine() {
    if (frame_) {
        frame_.destroy();
    }
}

}  // namespace Engine
