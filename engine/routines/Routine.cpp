#include "engine/routines/Routine.hpp"

namespace Engine {

Routine::Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (frame_) {
            frame_.destroy();
        }
        frame_ = std::exchange(other.frame_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (frame_) {
        frame_.destroy();
    }
}

}  // namespace Engine
