#pragma once

#include <condition_variable>
#include <coroutine>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Executor.hpp"

namespace Engine {

// A few worker threads that resume posted coroutines, first posted first run: the pool that task
// code runs on when it is not on the main thread. Its workers have no main-thread queue, so what a
// coroutine awaits there goes on in the pool too.
//
// Ending the pool stops the workers after the coroutine each is running; frames still queued are
// destroyed unresumed (their tasks end cancelled).
class ThreadPool : public Executor {
public:
    explicit ThreadPool(std::size_t workers);
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // The process's pool, started on first use: as many workers as cores, between 2 and 4.
    static std::shared_ptr<ThreadPool> Shared();

    void Post(std::coroutine_handle<> continuation) override;

    // `co_await pool.Schedule();` moves the rest of a task coroutine onto a worker.
    auto Schedule() {
        struct Awaiter {
            ThreadPool& pool;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> continuation) const { pool.Post(continuation); }
            void await_resume() const noexcept {}
        };
        return Awaiter{*this};
    }

    bool IsWorkerThread() const;

private:
    void Work(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::coroutine_handle<>> queue_;
    bool stopped_ = false;
    // Last: the workers start once everything they touch exists, and are joined first.
    std::vector<std::jthread> workers_;
};

}  // namespace Engine
