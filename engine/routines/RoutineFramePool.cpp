/*
 * Keeps freed blocks in per-thread linked lists, one per 64-byte size class, and hands out the
 * last one freed first. Allocate and Deallocate derive the class from the same size, so a block
 * goes back to the list it fits; larger sizes use the global heap.
 */
#include "engine/routines/RoutineFramePool.hpp"

#include <array>
#include <new>

namespace Engine {

namespace {

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClassCount = RoutineFramePool::kLargestPooled / kGranule;

// Lives inside the freed block, so the lists need no memory of their own.
struct FreeBlock {
    FreeBlock* next;
};

class ThreadPool {
public:
    ~ThreadPool();

    std::array<FreeBlock*, kClassCount> heads{};
    std::size_t cached = 0;
};

// Trivially destructible, so it can still be read while (and after) the pool itself is torn
// down at thread exit: frames freed that late go back to the heap directly.
thread_local bool poolGone = false;

ThreadPool::~ThreadPool() {
    poolGone = true;
    for (FreeBlock* head : heads) {
        while (head != nullptr) {
            FreeBlock* next = head->next;
            ::operator delete(head);
            head = next;
        }
    }
}

ThreadPool* Pool() {
    if (poolGone) {
        return nullptr;
    }
    thread_local ThreadPool pool;
    return &pool;
}

// Sizes 1 to 64 give class 0, 65 gives 1, 4096 gives 63; 4097 gives 64, past the last class.
std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kGranule;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t sizeClass = ClassOf(size);
    if (sizeClass >= kClassCount) {
        return ::operator new(size);
    }
    if (ThreadPool* pool = Pool(); pool != nullptr && pool->heads[sizeClass] != nullptr) {
        FreeBlock* block = pool->heads[sizeClass];
        pool->heads[sizeClass] = block->next;
        --pool->cached;
        return block;
    }
    // Takes the whole class size, since the block may later serve any request of its class: 70
    // bytes get 128.
    return ::operator new((sizeClass + 1) * kGranule);
}

void RoutineFramePool::Deallocate(void* block, std::size_t size) noexcept {
    const std::size_t sizeClass = ClassOf(size);
    ThreadPool* pool = sizeClass < kClassCount ? Pool() : nullptr;
    if (pool == nullptr) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pool->heads[sizeClass];
    pool->heads[sizeClass] = freed;
    ++pool->cached;
}

std::size_t RoutineFramePool::CachedBlocks() {
    const ThreadPool* pool = Pool();
    return pool == nullptr ? 0 : pool->cached;
}

}  // namespace Engine
