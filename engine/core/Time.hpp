#pragma once

#include <cstdint>

namespace Engine {

// Frame clock of the running Runtime. Game code reads time only from here, never from a
// system clock: headless frames are exactly 1/60 s, so runs are deterministic.
class Time {
public:
    // Scaled seconds of the current frame (the fixed step while physics steps run).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    // Seconds of real time since start-up; headless, the sum of the frames' real deltas.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static float fixedTime();
    // Longest scaled delta one frame may advance (so a stall does not explode physics).
    static float maximumDeltaTime();
};

// The values behind Time, owned by the Runtime.
struct TimeState {
    double deltaTime = 0.0;
    double unscaledDeltaTime = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    std::int64_t frameCount = 0;
    double timeScale = 1.0;
    double fixedDeltaTime = 0.02;
    double fixedTime = 0.0;
    double maximumDeltaTime = 1.0 / 3.0;
    bool inFixedStep = false;
};

}  // namespace Engine
