#pragma once

#include <cstdint>

namespace Engine {

// How a force changes a body's velocity in one fixed step (dt the step, m the mass):
// Force F*dt/m, Acceleration F*dt, Impulse F/m, VelocityChange F.
enum class ForceMode : std::int32_t { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };

}  // namespace Engine
