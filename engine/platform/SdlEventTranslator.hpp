#pragma once

#include <optional>

#include <SDL.h>

#include "engine/core/Vector2.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/NavigationRepeat.hpp"
#include "engine/platform/PlatformEvents.hpp"

namespace Engine {

// Turns SDL's events into the game's input, without needing a window, so it can be fed made-up
// events. Pointer presses and actions go to Input of the current Runtime; window matters go to
// PlatformEvents.
//
//   left mouse button down / up, mouse motion   pointer down / up / move (SDL's copies of touches
//                                               are dropped: a finger acts once)
//   finger down / up / motion                   pointer down / up / move (each finger presses
//                                               where it lands, only the first one's slides move
//                                               the pointer, the last one up releases it)
//   Space                                       a tap and Submit
//   Enter                                       Submit (Alt+Enter: fullscreen, as F11)
//   Escape                                      Back
//   P                                           Pause
//   other printable ASCII keys                  Input::PushKey (tools only)
//   arrow keys                                  navigation, repeated while held
//   controller A                                a tap and Submit
//   controller B / Start                        Back / Pause
//   controller d-pad, left stick                navigation, repeated while held
//
// Positions map the window through the letterbox into canvas units (the canvas size given, the
// 1080 x 1920 reference until then; origin bottom-left); a press on a bar lies outside the canvas
// and is still a tap.
class SdlEventTranslator {
public:
    // The window's size in window coordinates, which mouse events use (not the drawable's pixels).
    void SetWindowSize(int width, int height);
    // The canvas the window shows, letterboxed: CanvasScaler::canvasSize().
    void SetCanvasSize(Vector2 size);
    // Once a frame before its events: real seconds since the previous frame's, for the repeats.
    void BeginFrame(double seconds);
    void Translate(const SDL_Event& event, PlatformEvents& events);

    Vector2 ToCanvas(float windowX, float windowY) const;
    // The controller that gave the last button or stick input, if any did.
    std::optional<SDL_JoystickID> lastController() const { return lastController_; }

private:
    void TranslateKey(const SDL_KeyboardEvent& key, bool down, PlatformEvents& events);
    void TranslateControllerButton(const SDL_ControllerButtonEvent& button, bool down);
    void TranslateControllerAxis(const SDL_ControllerAxisEvent& axis);
    void TranslateFinger(const SDL_TouchFingerEvent& finger);
    void TranslateWindow(const SDL_WindowEvent& window, PlatformEvents& events);

    float windowWidth_ = 1.0f;
    float windowHeight_ = 1.0f;
    Vector2 canvas_{Input::CanvasWidth, Input::CanvasHeight};
    NavigationRepeat navigation_;
    std::optional<SDL_FingerID> primaryFinger_;
    int fingersDown_ = 0;
    std::optional<SDL_JoystickID> lastController_;
};

}  // namespace Engine
