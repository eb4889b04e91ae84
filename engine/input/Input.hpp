#pragma once

#include <array>
#include <functional>

#include "engine/core/Runtime.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/input/InputAction.hpp"

namespace Engine {

// The primary pointer: mouse, a finger or the Space key (a press in the middle of the screen),
// folded into one. Positions are in canvas units (1080 x 1920, origin bottom-left). The run
// loop (or a script, or the bot) pushes presses before the frame; a press is seen by that
// whole frame and forgotten at its end. With InputSettings::multiTouchEnabled off, a second
// press in the same frame is not reported at all, so two fingers at once are one tap.
//
// Beside the pointer, the frame's menu actions (InputAction): Submit, Back, Pause and the four
// navigation directions, pushed the same way and forgotten at the end of the frame. Space and a
// game controller's A give both a tap and a Submit, and the UI layer is the one to choose: when one
// of its elements has the focus it takes the Submit and drops the tap of that frame, so the press
// lands on the focused button and never also makes the bird jump; with nothing focused the tap
// goes on to the match. Until the UI layer chooses, both reach the game.
class Input {
public:
    static constexpr float CanvasWidth = 1080.0f;
    static constexpr float CanvasHeight = 1920.0f;

    // The primary pointer went down this frame.
    static bool GetPointerDown();
    // The presses reported this frame: at most 1 with multi-touch off.
    static int GetPointerDownCount();
    static bool GetPointerHeld();
    // The primary pointer went up this frame (a tap goes down and up in the same frame).
    static bool GetPointerUp();
    // Where the pointer is, or was last: presses, releases and hovering mouse moves all move it.
    static Vector2 pointerPosition();
    // Where the last press of the pointer went down.
    static Vector2 pointerDownPosition();
    // The pointer moved this frame (a hovering mouse too), so hover can follow it.
    static bool pointerMoved();
    // A mouse resting over the view with no button down (hover looks apply); a touch, a drag or a tap
    // leaves none.
    static bool GetPointerHovering();

    // The action was pushed this frame.
    static bool GetActionDown(InputAction action);

    // Keys beyond the pointer and the actions, for tools (the game itself never reads them): a
    // printable ASCII key, as a letter key gives it without Shift ('a', not 'A'), went down this
    // frame. Anything outside ASCII is never down.
    static constexpr std::size_t KeyCount = 128;
    static bool GetKeyDown(char key);
    static void PushKey(char key);

    // Whether the pointer is over a UI element that catches it (asks the UI layer's raycast;
    // false while no UI is installed). For a press the answer is taken once, where it went down,
    // the first time anyone asks (the UI layer asks as it routes the press, before a click can
    // hide what was pressed), and holds until the press has come up: a press that lands on a
    // control never also reaches the game, in whatever order the two look at the frame.
    static bool IsPointerOverUI();
    // Takes that answer for the press in progress now, if it has none yet.
    static void SettlePressOverUI();
    static void SetPointerOverUIQuery(std::function<bool(Vector2)> query);

    static void PushPointerDown(Vector2 position);
    static void PushPointerUp(Vector2 position);
    // The pointer moved without a press change (mouse hover, a held finger sliding).
    static void PushPointerMove(Vector2 position);
    static void PushAction(InputAction action);
    // A tap at no place, as Space or a controller's A gives: the bird sees it, the UI never does
    // (a key must not click whatever button lies at the centre of the screen).
    static void PushTap();
    // A press and release at that point of the canvas, as a finger gives.
    static void PushTap(Vector2 position);
    // This frame's press is a tap at no place.
    static bool IsKeyTap();

    // Whether a UI control holds the keyboard focus: Space and A then press it instead of tapping.
    static bool focusedControlPresent();
    static void SetFocusedControlPresent(bool present);
};

// The pointer state of one Runtime.
struct InputState : Subsystem {
    explicit InputState(Runtime& runtime);
    ~InputState() override;

    bool downThisFrame = false;
    int downsThisFrame = 0;
    bool upThisFrame = false;
    bool releaseAtEndOfFrame = false;
    bool held = false;
    bool hovering = false;
    bool movedThisFrame = false;
    bool keyTap = false;
    bool focusedControl = false;
    // The press in progress has its over-UI answer.
    bool pressSettled = false;
    bool pressOverUI = false;
    std::array<bool, InputActionCount> actionsThisFrame{};
    std::array<bool, Input::KeyCount> keysThisFrame{};
    Vector2 position{Input::CanvasWidth * 0.5f, Input::CanvasHeight * 0.5f};
    Vector2 downPosition = position;
    std::function<bool(Vector2)> overUI;

private:
    Runtime& runtime_;
    Runtime::HookId endOfFrame_;
};

}  // namespace Engine
