#pragma once

#include <stdexcept>

namespace Engine {

// What reading or awaiting a cancelled task throws. Escaping a task coroutine, it cancels that task
// rather than faulting it.
class TaskCanceledException : public std::runtime_error {
public:
    TaskCanceledException() : std::runtime_error("A task was canceled.") {}
};

}  // namespace Engine
