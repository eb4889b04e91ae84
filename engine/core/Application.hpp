#pragma once

#include "engine/core/Signal.hpp"

namespace Engine {

struct ApplicationState {
    bool isPlaying = true;
    bool isFocused = true;
    bool isPaused = false;
    bool quitRequested = false;
    int targetFrameRate = -1;
    int exitCode = 0;
    Signal<bool> focusChanged;
    Signal<> quitting;
};

// Application state and notifications. The run loop reports the platform's pause (minimise),
// focus and quit through the Notify* calls; every active component receives
// OnApplicationPause / OnApplicationFocus / OnApplicationQuit.
class Application {
public:
    static bool isPlaying();
    static bool isFocused();
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Asks the run loop to end after the current frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
    static int exitCode();
    static Signal<bool>& focusChanged();
    static Signal<>& quitting();

    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    // Delivers OnApplicationQuit and the quitting signal once.
    static void NotifyQuit();
};

}  // namespace Engine
