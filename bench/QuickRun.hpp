#pragma once

#include <cstdlib>

namespace Bench {

// PILLARHOP_BENCH_QUICK=1 runs every benchmark in a fraction of its usual work, so the test command
// can run them all once and keep them building and running; its figures are not for comparing.
inline bool QuickRun() {
    const char* value = std::getenv("PILLARHOP_BENCH_QUICK");
    return value != nullptr && *value != '\0' && *value != '0';
}

// The usual amount, or the quick run's.
inline int Scaled(int usual, int quick) {
    return QuickRun() ? quick : usual;
}

}  // namespace Bench
