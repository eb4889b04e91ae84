#pragma once

#include <cstddef>

namespace Engine {

// Recycles coroutine frames by size class, so a routine started in steady state reuses the block
// of one that ended instead of reaching malloc. One pool per thread (routines never cross
// threads); cached blocks are kept until the thread ends, so memory stays at the high-water mark.
class RoutineFramePool {
public:
    // Frames above this size are rare and go straight to the global heap.
    static constexpr std::size_t kLargestPooled = 4096;

    static void* Allocate(std::size_t size);
    // size must be the one given to Allocate (the compiler passes it for coroutine frames).
    static void Deallocate(void* block, std::size_t size) noexcept;

    // Blocks of this thread waiting to be reused.
    static std::size_t CachedBlocks();
};

}  // namespace Engine
