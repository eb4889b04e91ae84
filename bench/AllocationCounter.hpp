#pragma once

#include <cstdint>

namespace Bench {

// Heap allocations made by this process so far (every operator new in the bench binary).
std::uint64_t AllocationCount();

}  // namespace Bench
