/*
 * Reads and changes the application values of the current Runtime, and passes pause, focus and
 * quit on to its objects. Quit only records a request, while NotifyQuit performs the shutdown
 * notifications.
 */
#include "engine/core/Application.hpp"

#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"

namespace Engine {

namespace {

ApplicationState& State() {
    return Runtime::Current().ApplicationValues();
}

}  // namespace

bool Application::isPlaying() {
    return State().isPlaying;
}
bool Application::isFocused() {
    return State().isFocused;
}
int Application::targetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}
bool Application::quitRequested() {
    return State().quitRequested;
}
int Application::exitCode() {
    return State().exitCode;
}
Signal<bool>& Application::focusChanged() {
    return State().focusChanged;
}
Signal<>& Application::quitting() {
    return State().quitting;
}

void Application::Quit(int exitCode) {
    ApplicationState& state = State();
    // The first request decides the exit code: Quit(2) followed by Quit(0) leaves 2.
    if (!state.quitRequested) {
        state.exitCode = exitCode;
    }
    state.quitRequested = true;
}

void Application::NotifyPause(bool paused) {
    State().isPaused = paused;
    Runtime::Current().Objects().BroadcastPause(paused);
}

void Application::NotifyFocus(bool focused) {
    ApplicationState& state = State();
    // Stored before the broadcast, so components and then signal listeners that ask isFocused()
    // see the new value.
    state.isFocused = focused;
    Runtime::Current().Objects().BroadcastFocus(focused);
    state.focusChanged.Emit(focused);
}

void Application::NotifyQuit() {
    ApplicationState& state = State();
    if (!state.isPlaying) {
        return;
    }
    Runtime::Current().Objects().BroadcastQuit();
    state.quitting.Emit();
    // Cleared after the notifications, so handlers still see isPlaying() as true; from here on,
    // another NotifyQuit returns early.
    state.isPlaying = false;
    state.quitRequested = true;
}

}  // namespace Engine
