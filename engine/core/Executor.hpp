#pragma once

#include <coroutine>

namespace Engine {

// Somewhere a suspended coroutine can be handed to be resumed later: the main thread's queue or the
// thread pool. Post may be called from any thread. An executor that can no longer run what it is
// given (it has ended) destroys the frame instead, so nothing is resumed on a dead context.
class Executor {
public:
    virtual ~Executor() = default;
    virtual void Post(std::coroutine_handle<> continuation) = 0;
};

}  // namespace Engine
