#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <vector>

namespace Engine {

// A bounded queue between exactly one producer thread and one consumer thread, without locks: the
// audio callback must never wait on the game. Ours because the standard library has none and the
// mixer needs only this much. Sized once; a push on a full queue fails instead of growing.
template <class T>
class SpscQueue {
public:
    // capacity is rounded up to a power of two.
    explicit SpscQueue(std::size_t capacity) : slots_(RoundUp(capacity)), mask_(slots_.size() - 1) {}

    // Producer side. False when the queue is full (nothing is written).
    bool TryPush(const T& item) {
        const std::size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) == slots_.size()) {
            return false;
        }
        slots_[tail & mask_] = item;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer side. False when the queue is empty.
    bool TryPop(T& item) {
        const std::size_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) {
            return false;
        }
        item = slots_[head & mask_];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

    std::size_t capacity() const { return slots_.size(); }

private:
    static std::size_t RoundUp(std::size_t capacity) {
        std::size_t size = 1;
        while (size < capacity) {
            size *= 2;
        }
        return size;
    }

    std::vector<T> slots_;
    std::size_t mask_;
    // Apart, so the two threads do not share a cache line.
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
};

}  // namespace Engine
