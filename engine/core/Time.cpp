/*
 * Answers time queries from the TimeState of the current Runtime, fetched anew on each call, so
 * nothing is cached here. Values are held as doubles and narrowed to float only on return.
 */
#include "engine/core/Time.hpp"

#include "engine/core/Runtime.hpp"

namespace Engine {

namespace {

TimeState& State() {
    return Runtime::Current().TimeValues();
}

}  // namespace

float Time::deltaTime() {
    const TimeState& state = State();
    return static_cast<float>(state.inFixedStep ? state.fixedDeltaTime : state.deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}
float Time::time() {
    return static_cast<float>(State().time);
}
// Past 131072 seconds a float can only step by 1/64 s, about one frame at 60 Hz; the double keeps
// the finer steps.
double Time::timeAsDouble() {
    return State().time;
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(State().realtimeSinceStartup);
}
double Time::realtimeSinceStartupAsDouble() {
    return State().realtimeSinceStartup;
}
std::int64_t Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return static_cast<float>(State().timeScale);
}
void Time::SetTimeScale(float scale) {
    // A negative scale is stored as 0, so scaled time can stop but not be set to run backwards.
    State().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::fixedDeltaTime() {
    return static_cast<float>(State().fixedDeltaTime);
}
float Time::fixedTime() {
    return static_cast<float>(State().fixedTime);
}
float Time::maximumDeltaTime() {
    return static_cast<float>(State().maximumDeltaTime);
}

}  // namespace Engine
