/*
 * Passes coroutine handles from any thread to the workers through one queue guarded by a mutex.
 * Post appends a handle and wakes a worker; Work takes the oldest and resumes it. The destructor
 * joins the workers before it marks the pool stopped and destroys what is left in the queue, and
 * from then on Post destroys what it is given.
 */
#include "engine/routines/ThreadPool.hpp"

#include <algorithm>
#include <utility>

namespace Engine {

ThreadPool::ThreadPool(std::size_t workers) {
    workers_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        workers_.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }
}

ThreadPool::~ThreadPool() {
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
    wake_.notify_all();
    for (std::jthread& worker : workers_) {
        worker.join();
    }
    std::deque<std::coroutine_handle<>> left;
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        left.swap(queue_);
    }
    // Destroyed outside the lock: a dying frame cancels its task, which may post that task's
    // waiters back here. Post then needs the mutex, and finds stopped_ already set, so nothing
    // joins the emptied queue.
    for (const std::coroutine_handle<> frame : left) {
        frame.destroy();
    }
}

std::shared_ptr<ThreadPool> ThreadPool::Shared() {
    // An unknown core count is reported as 0 and gives 2 workers; 3 cores give 3, and 16 give 4.
    static const std::shared_ptr<ThreadPool> pool =
        std::make_shared<ThreadPool>(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 4));
    return pool;
}

void ThreadPool::Post(std::coroutine_handle<> continuation) {
    {
        const std::lock_guard lock(mutex_);
        if (!stopped_) {
            queue_.push_back(continuation);
            wake_.notify_one();
            return;
        }
    }
    continuation.destroy();
}

bool ThreadPool::IsWorkerThread() const {
    const std::thread::id self = std::this_thread::get_id();
    return std::any_of(workers_.begin(), workers_.end(),
                       [self](const std::jthread& worker) { return worker.get_id() == self; });
}

void ThreadPool::Work(const std::stop_token& stop) {
    for (;;) {
        std::coroutine_handle<> next;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) {
                return;
            }
            next = queue_.front();
            queue_.pop_front();
        }
        // Resumed unlocked, since the coroutine may post to this pool. The handle is not used
        // afterwards because a finished coroutine frees its own frame.
        next.resume();
    }
}

}  // namespace Engine
