#pragma once

#include <cstdint>

// The remote databases the save keeper can name; the game connects to none of them.
enum class DatabaseInstanceType : std::int32_t {
    TestGroup = -3,
    TestDev = -2,
    TestEditor = -1,
    Official0 = 0,
    Offical1 = 1,
};
