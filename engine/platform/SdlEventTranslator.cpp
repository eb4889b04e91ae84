/*
 * Turns SDL events into engine input: pointer events, taps, keys and actions are pushed straight
 * to Input, while window changes, quitting and a removed playback device are noted in the caller's
 * PlatformEvents. Directions from arrow keys, the D-pad and the left stick go into the shared
 * navigation_ instead, which learns of passing time through BeginFrame(). Pointer positions are
 * converted with the window and canvas sizes last set, so these must be current before Translate()
 * is called.
 */
#include "engine/platform/SdlEventTranslator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.hpp"

namespace Engine {

namespace {

// An empty result tells TranslateKey to treat the key as an ordinary one; PadDirection does the
// same for controller buttons.
std::optional<InputAction> ArrowDirection(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return InputAction::NavigateUp;
        case SDLK_DOWN:
            return InputAction::NavigateDown;
        case SDLK_LEFT:
            return InputAction::NavigateLeft;
        case SDLK_RIGHT:
            return InputAction::NavigateRight;
        default:
            return std::nullopt;
    }
}

std::optional<InputAction> PadDirection(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return InputAction::NavigateUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return InputAction::NavigateDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return InputAction::NavigateLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return InputAction::NavigateRight;
        default:
            return std::nullopt;
    }
}

// Presses the focused control when one has the focus, taps otherwise: never both, so the press
// that accepts a revive does not also hop the bird back to life.
void TapAndSubmit() {
    if (Input::focusedControlPresent()) {
        Input::PushAction(InputAction::Submit);
    } else {
        Input::PushTap();
    }
}

}  // namespace

void SdlEventTranslator::SetWindowSize(int width, int height) {
    // At least 1, so that a window reported with no area cannot make the scale in ToCanvas zero,
    // which it divides by.
    windowWidth_ = static_cast<float>(std::max(width, 1));
    windowHeight_ = static_cast<float>(std::max(height, 1));
}

void SdlEventTranslator::BeginFrame(double seconds) {
    navigation_.Advance(seconds);
}

void SdlEventTranslator::SetCanvasSize(Vector2 size) {
    // A size without area is ignored and the previous one stays, because ToCanvas divides by both
    // sides.
    if (size.x > 0.0f && size.y > 0.0f) {
        canvas_ = size;
    }
}

Vector2 SdlEventTranslator::ToCanvas(float windowX, float windowY) const {
    const float scale = std::min(windowWidth_ / canvas_.x, windowHeight_ / canvas_.y);
    const float left = (windowWidth_ - canvas_.x * scale) * 0.5f;
    const float top = (windowHeight_ - canvas_.y * scale) * 0.5f;
    return {(windowX - left) / scale, canvas_.y - (windowY - top) / scale};
}

void SdlEventTranslator::Translate(const SDL_Event& event, PlatformEvents& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also send mouse events made up from touches. They are skipped here and for
            // motion, since TranslateFinger already handles the touch and it would otherwise count
            // twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                const Vector2 position =
                    ToCanvas(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    Input::PushPointerDown(position);
                } else {
                    Input::PushPointerUp(position);
                }
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Input::PushPointerMove(
                    ToCanvas(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            TranslateFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key, event.type == SDL_KEYDOWN, events);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            TranslateControllerButton(event.cbutton, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            TranslateControllerAxis(event.caxis);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // The removed controller can no longer report its releases, so a held direction would
            // go on repeating. Both sources are released whichever controller it was, but
            // lastController_ is forgotten only if it was this one.
            navigation_.ReleaseSource(NavigationRepeat::Source::DPad);
            navigation_.ReleaseSource(NavigationRepeat::Source::Stick);
            if (lastController_ == event.cdevice.which) {
                lastController_.reset();
            }
            break;
        case SDL_WINDOWEVENT:
            TranslateWindow(event.window, events);
            break;
        case SDL_AUDIODEVICEREMOVED:
            // Zero means a playback device; a removed microphone is ignored.
            if (event.adevice.iscapture == 0) {
                events.removedAudioDevice = event.adevice.which;
            }
            break;
        default:
            break;
    }
}

void SdlEventTranslator::TranslateKey(const SDL_KeyboardEvent& key, bool down, PlatformEvents& events) {
    const SDL_Keycode code = key.keysym.sym;
    // Arrows come first because they need the release as well as the press. All other keys act on
    // the press alone and are filtered below.
    if (const std::optional<InputAction> direction = ArrowDirection(code)) {
        if (down) {
            navigation_.Press(*direction, NavigationRepeat::Source::Keyboard);
        } else {
            navigation_.Release(*direction, NavigationRepeat::Source::Keyboard);
        }
        return;
    }
    // The system's key repeat is left out: navigation repeats at its own pace, and a held Space
    // or Escape acts once.
    if (!down || key.repeat != 0) {
        return;
    }
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    switch (code) {
        case SDLK_SPACE:
            TapAndSubmit();
            break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            // Alt+Enter only switches fullscreen; it must not press the focused control as well.
            if (alt) {
                events.toggleFullscreen = true;
            } else {
                Input::PushAction(InputAction::Submit);
            }
            break;
        case SDLK_F11:
            events.toggleFullscreen = true;
            break;
        case SDLK_ESCAPE:
            Input::PushAction(InputAction::Back);
            break;
        case SDLK_p:
            Input::PushAction(InputAction::Pause);
            break;
        default:
            // Other printable keys are for tools (the preview's keys); SDL's key codes of these
            // are their unshifted ASCII characters.
            if (code > ' ' && code < 0x7f) {
                // The range makes the cast to char lossless: the R key arrives as 'r', 0x72. Keys
                // without a character, such as F1, have codes far above it and are dropped. Space
                // and p have cases of their own and do not get here.
                Input::PushKey(static_cast<char>(code));
            }
            break;
    }
}

void SdlEventTranslator::TranslateControllerButton(const SDL_ControllerButtonEvent& button, bool down) {
    // Any button, pressed or released, marks its controller as the last one used, even one that
    // has no action below.
    lastController_ = button.which;
    if (const std::optional<InputAction> direction = PadDirection(button.button)) {
        if (down) {
            navigation_.Press(*direction, NavigationRepeat::Source::DPad);
        } else {
            navigation_.Release(*direction, NavigationRepeat::Source::DPad);
        }
        return;
    }
    if (!down) {
        return;
    }
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_A:
            TapAndSubmit();
            break;
        case SDL_CONTROLLER_BUTTON_B:
            Input::PushAction(InputAction::Back);
            break;
        case SDL_CONTROLLER_BUTTON_START:
            Input::PushAction(InputAction::Pause);
            break;
        default:
            break;
    }
}

void SdlEventTranslator::TranslateControllerAxis(const SDL_ControllerAxisEvent& axis) {
    // SDL's range is -32768 to 32767; the two ends map to -1 and 1 alike.
    const float value = std::clamp(static_cast<float>(axis.value) / 32767.0f, -1.0f, 1.0f);
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        navigation_.SetStickX(value);
    } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        navigation_.SetStickY(value);
    } else {
        return;
    }
    // Only a clear push marks the controller as the last one used; the slight drift of a resting
    // stick must not take that over from another. navigation_ has been given the value either way.
    if (std::abs(value) >= NavigationRepeat::PressThreshold) {
        lastController_ = axis.which;
    }
}

void SdlEventTranslator::TranslateFinger(const SDL_TouchFingerEvent& finger) {
    // Finger positions are fractions of the window.
    const Vector2 position = ToCanvas(finger.x * windowWidth_, finger.y * windowHeight_);
    // Taken before the state changes below, so a finger that becomes primary with this event, or
    // stops being it, is judged by what held before.
    const bool primary = primaryFinger_ == finger.fingerId;
    if (finger.type == SDL_FINGERDOWN) {
        // Every finger sends a pointer down, only the primary one moves the pointer, and only the
        // last to lift sends the up. If A and B go down and A lifts, no up is sent and B's motion
        // is ignored, as there is no primary; B lifting then sends the up at its place. A new
        // finger landing while B is still held becomes primary.
        ++fingersDown_;
        if (!primaryFinger_) {
            primaryFinger_ = finger.fingerId;
        }
        Input::PushPointerDown(position);
    } else if (finger.type == SDL_FINGERUP) {
        // Losing the focus sets the count to zero, so the lift of a finger held through it would
        // otherwise make it negative. Such a late lift still sends a pointer up.
        fingersDown_ = std::max(fingersDown_ - 1, 0);
        if (primary) {
            primaryFinger_.reset();
        }
        if (fingersDown_ == 0) {
            Input::PushPointerUp(position);
        }
    } else if (primary) {
        Input::PushPointerMove(position);
    }
}

void SdlEventTranslator::TranslateWindow(const SDL_WindowEvent& window, PlatformEvents& events) {
    switch (window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            // SDL may send SDL_QUIT as well when the last window closes; both set the same flag,
            // so the order and the repetition do not matter.
            events.quit = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            events.focusLost = true;
            // Releases that happen elsewhere never reach this window.
            navigation_.ReleaseAll();
            // A finger left in the count would keep it above zero, and later touches would then
            // never send their pointer up.
            primaryFinger_.reset();
            fingersDown_ = 0;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.focusGained = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            events.minimized = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            events.restored = true;
            break;
        default:
            break;
    }
}

}  // namespace Engine
