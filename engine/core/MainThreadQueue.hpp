#pragma once

#include <coroutine>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Executor.hpp"

namespace Engine {

// Continuations waiting for the main thread. Any thread posts; the Runtime drains the queue once a
// frame, after the component updates, so awaiting code on the main thread goes on there, between
// the frame's other work, never on the thread that ended what it awaited.
//
// What is posted while draining waits for the next frame, so a continuation that posts again cannot
// hold the frame. After Close (the Runtime ends) nothing runs any more: pending and later posted
// frames are destroyed, which cancels the tasks they would have ended.
class MainThreadQueue : public Executor, public std::enable_shared_from_this<MainThreadQueue> {
public:
    MainThreadQueue() = default;
    ~MainThreadQueue() override;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    // The queue of the Runtime made on this thread, or null on any other thread (pool workers).
    static std::shared_ptr<MainThreadQueue> ForThisThread();
    // Makes `queue` this thread's; returns the one it replaces (Runtimes nest in tests).
    static MainThreadQueue* MakeCurrentOnThisThread(MainThreadQueue* queue);

    void Post(std::coroutine_handle<> continuation) override;
    // Resumes what was posted before the call, in posting order; returns how many.
    int Drain();
    void Close();

private:
    static void DestroyAll(std::vector<std::coroutine_handle<>>& frames);

    std::mutex mutex_;
    std::vector<std::coroutine_handle<>> pending_;
    // Swapped with pending_ at each drain, so draining allocates only while the queue grows.
    std::vector<std::coroutine_handle<>> draining_;
    bool closed_ = false;
};

}  // namespace Engine
