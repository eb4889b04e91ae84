/*
 * Passes suspended coroutines from the threads that post them to the thread that drains. The mutex
 * guards the pending list and the closed flag, while frames are resumed or destroyed outside it
 * because their code may post again. Closing is final, as nothing resets the flag.
 */
#include "engine/core/MainThreadQueue.hpp"

#include <utility>

namespace Engine {

namespace {

// One pointer per thread, so a queue made current on one thread is not seen from another.
thread_local MainThreadQueue* currentQueue = nullptr;

}  // namespace

MainThreadQueue::~MainThreadQueue() {
    Close();
}

std::shared_ptr<MainThreadQueue> MainThreadQueue::ForThisThread() {
    return currentQueue == nullptr ? nullptr : currentQueue->shared_from_this();
}

MainThreadQueue* MainThreadQueue::MakeCurrentOnThisThread(MainThreadQueue* queue) {
    return std::exchange(currentQueue, queue);
}

void MainThreadQueue::Post(std::coroutine_handle<> continuation) {
    {
        const std::lock_guard lock(mutex_);
        if (!closed_) {
            pending_.push_back(continuation);
            return;
        }
    }
    // Reached only when closed, after the lock is released: destroying the frame can run code that
    // posts here, and this mutex cannot be locked twice by one thread.
    continuation.destroy();
}

int MainThreadQueue::Drain() {
    {
        const std::lock_guard lock(mutex_);
        if (closed_) {
            return 0;
        }
        // The previous drain left draining_ empty, so the swap also gives pending_ an empty list
        // with its capacity kept.
        std::swap(pending_, draining_);
    }
    const int count = static_cast<int>(draining_.size());
    for (const std::coroutine_handle<> continuation : draining_) {
        // A Post made from here lands in pending_, so the list being walked does not change.
        continuation.resume();
    }
    draining_.clear();
    return count;
}

void MainThreadQueue::Close() {
    std::vector<std::coroutine_handle<>> left;
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        left.swap(pending_);
    }
    // Outside the lock: a destroyed frame cancels its task, which may post to this queue again.
    DestroyAll(left);
}

void MainThreadQueue::DestroyAll(std::vector<std::coroutine_handle<>>& frames) {
    for (const std::coroutine_handle<> frame : frames) {
        frame.destroy();
    }
    frames.clear();
}

}  // namespace Engine
