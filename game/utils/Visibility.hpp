#pragma once

#include <cstdint>

namespace VeltranUtils {

// Shown or hidden, for every screen and panel. Stored as a 32-bit integer; no other value is
// defined, and the functions that take one leave things as they are for any other value.
enum class Visibility : std::int32_t {
    Hidden = 0,
    Visible = 1,
};

}  // namespace VeltranUtils
