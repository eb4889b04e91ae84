/*
 * Gathers pushed pointer, key and action events into the current Runtime's InputState and answers
 * the game's questions from it. The Push methods set per-frame flags, the getters read them, and a
 * hook in the EndOfFrame phase clears them, so pushes must come before the code that reads the
 * frame. Whether a press belongs to the UI is decided once, from where it went down, and kept for
 * the rest of that press.
 */
#include "engine/input/Input.hpp"

#include "engine/input/InputSettings.hpp"

namespace Engine {

namespace {

InputState& State() {
    return Runtime::Current().GetSubsystem<InputState>();
}

void MoveTo(InputState& state, Vector2 position) {
    // Earlier moves are kept, so a pointer that leaves and returns within one frame still counts
    // as moved.
    state.movedThisFrame = state.movedThisFrame || !state.position.Equals(position);
    state.position = position;
}

// From the frame a press goes down to the frame it comes up.
bool PressInProgress(const InputState& state) {
    // PushPointerUp clears held at once, so upThisFrame is what keeps the press in progress
    // through its release frame.
    return state.downThisFrame || state.held || state.upThisFrame;
}

bool QueryOverUI(const InputState& state, Vector2 position) {
    // Calling an empty std::function throws, so with no query installed the answer is false.
    return state.overUI && state.overUI(position);
}

}  // namespace

InputState::InputState(Runtime& runtime) : runtime_(runtime) {
    endOfFrame_ = runtime.AddHook(FramePhase::EndOfFrame, [this] {
        downThisFrame = false;
        downsThisFrame = 0;
        upThisFrame = false;
        movedThisFrame = false;
        keyTap = false;
        actionsThisFrame.fill(false);
        keysThisFrame.fill(false);
        // A tap stays held until here. pressSettled is left alone because a press can span frames;
        // the next press resets it.
        if (releaseAtEndOfFrame) {
            held = false;
            releaseAtEndOfFrame = false;
        }
    });
}

InputState::~InputState() {
    // The hook captures this, so it must not outlive the state.
    runtime_.RemoveHook(endOfFrame_);
}

bool Input::GetPointerDown() {
    return State().downThisFrame;
}
int Input::GetPointerDownCount() {
    return State().downsThisFrame;
}
bool Input::GetPointerHeld() {
    return State().held;
}
bool Input::GetPointerUp() {
    return State().upThisFrame;
}
Vector2 Input::pointerPosition() {
    return State().position;
}
Vector2 Input::pointerDownPosition() {
    return State().downPosition;
}
bool Input::GetPointerHovering() {
    return State().hovering;
}

bool Input::pointerMoved() {
    return State().movedThisFrame;
}

bool Input::GetActionDown(InputAction action) {
    return State().actionsThisFrame[static_cast<std::size_t>(action)];
}

bool Input::GetKeyDown(char key) {
    // Where char is signed, a byte such as 0xE9 is negative; the cast makes it 233, which the
    // range check rejects instead of indexing before the array.
    const auto code = static_cast<unsigned char>(key);
    return code < KeyCount && State().keysThisFrame[code];
}

void Input::PushKey(char key) {
    if (const auto code = static_cast<unsigned char>(key); code < KeyCount) {
        State().keysThisFrame[code] = true;
    }
}

bool Input::IsPointerOverUI() {
    InputState& state = State();
    if (state.keyTap) {
        return false;
    }
    if (PressInProgress(state)) {
        SettlePressOverUI();
        return state.pressOverUI;
    }
    return QueryOverUI(state, state.position);
}

void Input::SettlePressOverUI() {
    InputState& state = State();
    if (state.pressSettled || !PressInProgress(state)) {
        return;
    }
    // Asks about downPosition, not position, so dragging off or onto a control does not change the
    // answer.
    state.pressOverUI = !state.keyTap && QueryOverUI(state, state.downPosition);
    state.pressSettled = true;
}

bool Input::IsKeyTap() {
    return State().keyTap;
}

bool Input::focusedControlPresent() {
    return State().focusedControl;
}

void Input::SetFocusedControlPresent(bool present) {
    State().focusedControl = present;
}

void Input::SetPointerOverUIQuery(std::function<bool(Vector2)> query) {
    State().overUI = std::move(query);
}

void Input::PushPointerDown(Vector2 position) {
    InputState& state = State();
    // Returns before anything is changed, so the first press keeps its position. With multi-touch
    // on, a second press replaces downPosition and reopens the over-UI question.
    if (state.downThisFrame && !InputSettings::multiTouchEnabled()) {
        return;
    }
    ++state.downsThisFrame;
    MoveTo(state, position);
    state.downPosition = position;
    state.downThisFrame = true;
    state.held = true;
    state.pressSettled = false;
}

void Input::PushPointerUp(Vector2 position) {
    InputState& state = State();
    MoveTo(state, position);
    state.held = false;
    state.upThisFrame = true;
}

void Input::PushPointerMove(Vector2 position) {
    InputState& state = State();
    MoveTo(state, position);
    // A drag moves the pointer too; only a free mouse hovers.
    state.hovering = !state.held;
}

void Input::PushAction(InputAction action) {
    State().actionsThisFrame[static_cast<std::size_t>(action)] = true;
}

void Input::PushTap() {
    InputState& state = State();
    if (state.downThisFrame && !InputSettings::multiTouchEnabled()) {
        return;
    }
    ++state.downsThisFrame;
    state.downThisFrame = true;
    state.held = true;
    state.pressSettled = false;
    state.keyTap = true;
    state.releaseAtEndOfFrame = true;
    state.upThisFrame = true;
}

void Input::PushTap(Vector2 position) {
    PushPointerDown(position);
    InputState& state = State();
    // Held for the whole frame, so the frame sees the press; the release is reported in the same
    // frame (a tap is a press and release at one point) and takes effect at its end.
    state.releaseAtEndOfFrame = true;
    state.upThisFrame = true;
    state.hovering = false;
}

}  // namespace Engine
