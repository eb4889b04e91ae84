/*
 * Feeds hand-built SDL events to SdlEventTranslator and checks what comes out on three routes:
 * pointer and action state in the static Input, window and device facts in a PlatformEvents, and
 * canvas coordinates from ToCanvas. Input's state belongs to the current Runtime, so tests that
 * read it create a Runtime first. A frame runs as BeginFrame with the elapsed time, Translate for
 * its events, queries, then Runtime::Step, which clears the one-frame state. Single-frame tests
 * use a table of cases or a short script, while the HeldOverFrames fixture plays scripts across
 * many frames to check the repeat timing.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/SdlEventTranslator.hpp"

namespace {

using Engine::Input;
using Engine::InputAction;
using Engine::PlatformEvents;
using Engine::SdlEventTranslator;
using Engine::Vector2;

// Default controller id for the builders below; the removal event must carry the same id to count
// as this controller going away.
constexpr SDL_JoystickID Pad = 3;

// SDL_Event is a union whose members begin with the same type field, so setting it through
// event.button also sets event.type, which tells a reader which member is valid. Passing
// SDL_TOUCH_MOUSEID as which marks the event as the mouse copy SDL makes of a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.button.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Finger coordinates are fractions of the window from 0 to 1, unlike the mouse's window units. In
// the 1000 x 960 test window, (0.5, 0.25) is the same point as a mouse at (500, 240).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.tfinger.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A nonzero repeat marks a key-down that the system sends again while the key stays held, which
// the tests expect to be ignored.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.key.type = type;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Button(Uint32 type, SDL_GameControllerButton button, SDL_JoystickID which = Pad) {
    SDL_Event event{};
    event.cbutton.type = type;
    event.cbutton.which = which;
    event.cbutton.button = static_cast<Uint8>(button);
    return event;
}

// Values span -32768 to 32767, and a negative Y means up. The range is lopsided: -32768 has no
// positive counterpart in a Sint16, which is why the table pushes the stick to that extreme.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID which = Pad) {
    SDL_Event event{};
    event.caxis.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = which;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    return event;
}

SDL_Event Window(SDL_WindowEventID what) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    return event;
}

// The capture flag separates microphones from playback devices; a removal is expected to be
// reported for playback alone.
SDL_Event AudioDeviceRemoved(Uint32 device, bool capture) {
    SDL_Event event{};
    event.adevice.type = SDL_AUDIODEVICEREMOVED;
    event.adevice.which = device;
    event.adevice.iscapture = capture ? 1 : 0;
    return event;
}

SDL_Event Quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

// This order is also the order in which ActionsDown lists its results, so expected vectors must
// follow it and not the order of the events. A stick moved right and then up is expected as
// NavigateUp, NavigateRight.
constexpr InputAction AllActions[] = {
    InputAction::Submit,       InputAction::Back,         InputAction::Pause,        InputAction::NavigateUp,
    InputAction::NavigateDown, InputAction::NavigateLeft, InputAction::NavigateRight};

// Collects the full set rather than testing one action, so an unexpected extra action fails a
// comparison just as a missing one does.
std::vector<InputAction> ActionsDown() {
    std::vector<InputAction> down;
    for (const InputAction action : AllActions) {
        if (Input::GetActionDown(action)) {
            down.push_back(action);
        }
    }
    return down;
}

// A window wider than 9:16: the canvas is 540 x 960 window units (half scale) with 230-unit bars
// left and right.
constexpr int WindowWidth = 1000;
// The canvas has its origin at the bottom left while window y grows downwards. Window (500, 240)
// therefore becomes x = (500 - 230) / 0.5 = 540 and y = (960 - 240) / 0.5 = 1440. A point on a bar
// is not clamped: (115, 960) gives x = (115 - 230) / 0.5 = -230.
constexpr int WindowHeight = 960;

// Rows are independent single frames. The one with two fingers shows the ownership rule: the
// second finger's press counts and moves the pointer to (540, 960), but its slide to 0.75 leaves
// the pointer there, and lifting it does not end the hold because the first finger is still down.
TEST(SdlEventTranslator, TurnsEachEventIntoThePointerActionsAndWindowFacts) {
    using A = InputAction;
    const struct {
        std::string name;
        std::vector<SDL_Event> events;
        int downs;  // presses reported this frame
        // State after the last event of the frame, so a press and release within one poll gives
        // one down with held false.
        bool held;
        bool moved;
        // Empty when the events place no pointer, as with a tap from a key or controller; the
        // position is then left unchecked.
        std::optional<Vector2> position;
        // Listed in the order of AllActions.
        std::vector<InputAction> actions;
        // Fields not named in a row keep their defaults, so the row also demands that no other
        // window fact was raised.
        PlatformEvents platform;
    } cases[] = {
        {"left button down",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 500, 240)},
         1,
         true,
         true,
         Vector2{540, 1440},
         {},
         {}},
        {"a click within one poll",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 500, 240), MouseButton(SDL_MOUSEBUTTONUP, 500, 240)},
         1,
         false,
         true,
         Vector2{540, 1440},
         {},
         {}},
        {"a click on the left bar",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 115, 960)},
         1,
         true,
         true,
         Vector2{-230, 0},
         {},
         {}},
        {"right button",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 500, 240, SDL_BUTTON_RIGHT)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {}},
        {"hovering mouse", {MouseMotion(770, 0)}, 0, false, true, Vector2{1080, 1920}, {}, {}},
        {"touch copies of mouse down, up and motion",
         {MouseButton(SDL_MOUSEBUTTONDOWN, 500, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          MouseMotion(600, 300, SDL_TOUCH_MOUSEID),
          MouseButton(SDL_MOUSEBUTTONUP, 500, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {}},
        {"finger down with its mouse copy",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f),
          MouseButton(SDL_MOUSEBUTTONDOWN, 500, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)},
         1,
         true,
         true,
         Vector2{540, 1440},
         {},
         {}},
        {"finger slides",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)},
         1,
         true,
         true,
         Vector2{540, 960},
         {},
         {}},
        {"finger down and up",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), Finger(SDL_FINGERUP, 1, 0.5f, 0.25f)},
         1,
         false,
         true,
         Vector2{540, 1440},
         {},
         {}},
        {"a second finger lifted while the first stays",
         {Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 2, 0.5f, 0.5f),
          Finger(SDL_FINGERMOTION, 2, 0.5f, 0.75f), Finger(SDL_FINGERUP, 2, 0.5f, 0.75f)},
         2,
         true,
         true,
         Vector2{540, 960},
         {},
         {}},
        {"Space, nothing focused: a tap at no place",
         {Key(SDL_KEYDOWN, SDLK_SPACE)},
         1,
         true,
         false,
         std::nullopt,
         {},
         {}},
        {"Space held, the system's repeat",
         {Key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {}},
        {"Enter", {Key(SDL_KEYDOWN, SDLK_RETURN)}, 0, false, false, std::nullopt, {A::Submit}, {}},
        {"keypad Enter", {Key(SDL_KEYDOWN, SDLK_KP_ENTER)}, 0, false, false, std::nullopt, {A::Submit}, {}},
        {"Alt+Enter",
         {Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {.toggleFullscreen = true}},
        {"F11", {Key(SDL_KEYDOWN, SDLK_F11)}, 0, false, false, std::nullopt, {}, {.toggleFullscreen = true}},
        {"Escape is Back, not quit",
         {Key(SDL_KEYDOWN, SDLK_ESCAPE)},
         0,
         false,
         false,
         std::nullopt,
         {A::Back},
         {}},
        {"P", {Key(SDL_KEYDOWN, SDLK_p)}, 0, false, false, std::nullopt, {A::Pause}, {}},
        {"Escape let go", {Key(SDL_KEYUP, SDLK_ESCAPE)}, 0, false, false, std::nullopt, {}, {}},
        {"arrows",
         {Key(SDL_KEYDOWN, SDLK_UP), Key(SDL_KEYDOWN, SDLK_LEFT)},
         0,
         false,
         false,
         std::nullopt,
         {A::NavigateUp, A::NavigateLeft},
         {}},
        {"controller A, nothing focused",
         {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)},
         1,
         true,
         false,
         std::nullopt,
         {},
         {}},
        {"controller A let go",
         {Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_A)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {}},
        {"controller B",
         {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_B)},
         0,
         false,
         false,
         std::nullopt,
         {A::Back},
         {}},
        {"controller Start",
         {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START)},
         0,
         false,
         false,
         std::nullopt,
         {A::Pause},
         {}},
        {"d-pad",
         {Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
          Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)},
         0,
         false,
         false,
         std::nullopt,
         {A::NavigateDown, A::NavigateRight},
         {}},
        {"stick in the dead zone",
         {Axis(SDL_CONTROLLER_AXIS_LEFTX, 16000), Axis(SDL_CONTROLLER_AXIS_LEFTY, -16000)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {}},
        {"stick past the dead zone",
         {Axis(SDL_CONTROLLER_AXIS_LEFTX, 17000), Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)},
         0,
         false,
         false,
         std::nullopt,
         {A::NavigateUp, A::NavigateRight},
         {}},
        {"right stick", {Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767)}, 0, false, false, std::nullopt, {}, {}},
        {"quit", {Quit()}, 0, false, false, std::nullopt, {}, {.quit = true}},
        {"window closed", {Window(SDL_WINDOWEVENT_CLOSE)}, 0, false, false, std::nullopt, {}, {.quit = true}},
        {"focus lost",
         {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {.focusLost = true}},
        {"focus back through a click",
         {Window(SDL_WINDOWEVENT_FOCUS_GAINED), MouseButton(SDL_MOUSEBUTTONDOWN, 500, 240),
          MouseButton(SDL_MOUSEBUTTONUP, 500, 240)},
         1,
         false,
         true,
         Vector2{540, 1440},
         {},
         {.focusGained = true}},
        {"minimised",
         {Window(SDL_WINDOWEVENT_MINIMIZED)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {.minimized = true}},
        {"restored",
         {Window(SDL_WINDOWEVENT_RESTORED)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {.restored = true}},
        {"playback device unplugged",
         {AudioDeviceRemoved(5, false)},
         0,
         false,
         false,
         std::nullopt,
         {},
         {.removedAudioDevice = 5}},
        {"microphone unplugged", {AudioDeviceRemoved(6, true)}, 0, false, false, std::nullopt, {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // A new Runtime per row keeps presses, actions and the pointer position of one row out of
        // the next.
        Engine::Runtime runtime;
        SdlEventTranslator translator;
        // The size must be known before pointer events are translated, because both the bars and
        // the finger fractions are worked out from it.
        translator.SetWindowSize(WindowWidth, WindowHeight);
        translator.BeginFrame(1.0 / 60.0);
        PlatformEvents platform;
        for (const SDL_Event& event : test.events) {
            translator.Translate(event, platform);
        }
        EXPECT_EQ(Input::GetPointerDownCount(), test.downs);
        // The yes-or-no query has to agree with the count, including two presses in one frame,
        // which still read as a single true.
        EXPECT_EQ(Input::GetPointerDown(), test.downs > 0);
        EXPECT_EQ(Input::GetPointerHeld(), test.held);
        EXPECT_EQ(Input::pointerMoved(), test.moved);
        if (test.position) {
            EXPECT_FLOAT_EQ(Input::pointerPosition().x, test.position->x);
            EXPECT_FLOAT_EQ(Input::pointerPosition().y, test.position->y);
        }
        EXPECT_EQ(ActionsDown(), test.actions);
        // Compared field by field, so a failure names the fact that differs. A field newly added
        // to PlatformEvents needs its own line here to be checked.
        EXPECT_EQ(platform.quit, test.platform.quit);
        EXPECT_EQ(platform.focusLost, test.platform.focusLost);
        EXPECT_EQ(platform.focusGained, test.platform.focusGained);
        EXPECT_EQ(platform.minimized, test.platform.minimized);
        EXPECT_EQ(platform.restored, test.platform.restored);
        EXPECT_EQ(platform.toggleFullscreen, test.platform.toggleFullscreen);
        EXPECT_EQ(platform.removedAudioDevice, test.platform.removedAudioDevice);
    }
}

// The scale is the smaller of the width and height ratios, and the space left over is split
// equally between two bars. For 540 x 1200 the ratios are 0.5 and 0.625, so the canvas covers 540
// x 960 with 120 units above and below, and window y 120 is canvas y 1920.
TEST(SdlEventTranslator, MapsTheLetterboxedCanvasWhateverTheWindowShape) {
    const struct {
        int width, height;
        float x, y;  // window units
        Vector2 canvas;
    } cases[] = {
        {540, 960, 0, 0, {0, 1920}},   {540, 960, 540, 960, {1080, 0}},    {540, 960, 135, 720, {270, 480}},
        {1000, 960, 230, 960, {0, 0}}, {540, 1200, 270, 120, {540, 1920}}, {540, 1200, 270, 1080, {540, 0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << test.width << "x" << test.height << " at " << test.x << "," << test.y);
        // ToCanvas depends on the translator's own sizes alone, so no Runtime is created here.
        // Without a SetCanvasSize call the canvas is 1080 x 1920.
        SdlEventTranslator translator;
        translator.SetWindowSize(test.width, test.height);
        const Vector2 canvas = translator.ToCanvas(test.x, test.y);
        EXPECT_NEAR(canvas.x, test.canvas.x, 1e-3f);
        EXPECT_NEAR(canvas.y, test.canvas.y, 1e-3f);
    }
}

// Frames of 0.03 s: the repeat after 0.4 s falls in frame 14 (0.42 s), then one every 4 frames.
constexpr double Frame = 0.03;

// Runtime and translator live for a whole test, so directions still held and their timers carry
// over from one Run call to the next. Scripts must let go of what they press if a later Run in the
// same test is to start clean.
class HeldOverFrames : public ::testing::Test {
protected:
    Engine::Runtime runtime;
    SdlEventTranslator translator;

    // Runs frames from..to-1, feeding each frame's events first; the frames that reported action.
    std::vector<int> Run(int from, int to, InputAction action,
                         const std::vector<std::pair<int, SDL_Event>>& script) {
        // Frame numbers in the script are absolute: an entry outside from..to-1 is not delivered.
        // Entries for the same frame go out in the order they are listed, and the script is
        // scanned whole for each frame, so entries need not be sorted by frame.
        std::vector<int> reported;
        for (int frame = from; frame < to; ++frame) {
            // Time advances before the frame's events, so a direction pressed in this frame begins
            // its wait with the next one. That puts the first repeat 14 frames after the press: 13
            // frames make 0.39 s, 14 make 0.42 s.
            translator.BeginFrame(Frame);
            PlatformEvents platform;
            for (const auto& [at, event] : script) {
                if (at == frame) {
                    translator.Translate(event, platform);
                }
            }
            // Must be asked before Step, which forgets the frame's actions.
            if (Input::GetActionDown(action)) {
                reported.push_back(frame);
            }
            runtime.Step(Frame);
        }
        return reported;
    }
};

TEST_F(HeldOverFrames, EachDeviceRepeatsAfterAPauseThenSteadily) {
    const struct {
        std::string name;
        SDL_Event press, release;
        InputAction action;
    } cases[] = {
        {"arrow key", Key(SDL_KEYDOWN, SDLK_DOWN), Key(SDL_KEYUP, SDLK_DOWN), InputAction::NavigateDown},
        {"d-pad", Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT),
         Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_LEFT), InputAction::NavigateLeft},
        {"stick", Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0),
         InputAction::NavigateUp},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Pressed in frame 2, the direction reports at once, then at 2 + 14 = 16 and every 4
        // frames after that. The release in frame 29 comes before the next repeat, due in frame
        // 32.
        EXPECT_EQ(Run(0, 40, test.action, {{2, test.press}, {29, test.release}}),
                  (std::vector<int>{2, 16, 20, 24, 28}));
        // The numbering continues at 40 because the translator is the same one. A release after a
        // single frame leaves one report, which also shows that no timer survived from the first
        // hold.
        EXPECT_EQ(Run(40, 60, test.action, {{45, test.press}, {46, test.release}}), std::vector<int>{45})
            << "pressed again, the wait starts over";
    }
}

// The script delivers a system repeat in frames 1 to 9, and none may add a report. The key goes up
// in frame 10, before the translator's own first repeat would come in frame 14, so frame 0 is the
// sole report.
TEST_F(HeldOverFrames, TheSystemsKeyRepeatsAreNotNavigation) {
    std::vector<std::pair<int, SDL_Event>> script{{0, Key(SDL_KEYDOWN, SDLK_RIGHT)}};
    for (int frame = 1; frame < 10; ++frame) {
        script.emplace_back(frame, Key(SDL_KEYDOWN, SDLK_RIGHT, KMOD_NONE, 1));
    }
    script.emplace_back(10, Key(SDL_KEYUP, SDLK_RIGHT));
    EXPECT_EQ(Run(0, 20, InputAction::NavigateRight, script), std::vector<int>{0});
}

// Two thresholds keep a stick that hovers near one value from pressing over and over. At 12000 the
// hold from frame 0 goes on and repeats in frames 14 and 18; at 8000 it ends, before the repeat
// due in frame 22. The later 14000 is too small for a new press, although a hold would have
// survived it.
TEST_F(HeldOverFrames, TheStickLetsGoOnlyWellInsideTheDeadZone) {
    const std::vector<std::pair<int, SDL_Event>> script{
        {0, Axis(SDL_CONTROLLER_AXIS_LEFTX, 20000)},
        {5, Axis(SDL_CONTROLLER_AXIS_LEFTX, 12000)},   // under the press threshold, over the release one
        {20, Axis(SDL_CONTROLLER_AXIS_LEFTX, 8000)},   // let go
        {22, Axis(SDL_CONTROLLER_AXIS_LEFTX, 14000)},  // not far enough to press again
        {30, Axis(SDL_CONTROLLER_AXIS_LEFTX, 20000)},
        {31, Axis(SDL_CONTROLLER_AXIS_LEFTX, -20000)},  // straight across: right let go, left pressed
    };
    // Frame 30 is a fresh press. The jump to -20000 in frame 31 skips the centre, yet must end the
    // hold on the right, or frames 44, 48 and on would report too.
    EXPECT_EQ(Run(0, 60, InputAction::NavigateRight, script), (std::vector<int>{0, 14, 18, 30}));
}

// The d-pad joining in frame 1 gives no second report and does not restart the wait. Letting go of
// the key in frame 3 leaves the d-pad holding the direction, so the repeat still comes in frame
// 14; the release in frame 17 stops the one due in frame 18.
TEST_F(HeldOverFrames, ADirectionHeldTwiceRepeatsUntilBothLetGo) {
    const std::vector<std::pair<int, SDL_Event>> script{
        {0, Key(SDL_KEYDOWN, SDLK_UP)},
        {1, Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_UP)},
        {3, Key(SDL_KEYUP, SDLK_UP)},
        {17, Button(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_DPAD_UP)},
    };
    EXPECT_EQ(Run(0, 30, InputAction::NavigateUp, script), (std::vector<int>{0, 14}));
}

TEST_F(HeldOverFrames, LosingTheFocusOrTheControllerLetsHeldDirectionsGo) {
    // Neither loss is accompanied by a button-up or a centred axis, so the translator has to drop
    // the held directions by itself. The second item is built in place, since no builder covers
    // device removal.
    for (const SDL_Event& loss : {Window(SDL_WINDOWEVENT_FOCUS_LOST), [] {
                                      SDL_Event removed{};
                                      removed.cdevice.type = SDL_CONTROLLERDEVICEREMOVED;
                                      removed.cdevice.which = Pad;
                                      return removed;
                                  }()}) {
        SCOPED_TRACE(loss.type);
        const std::vector<std::pair<int, SDL_Event>> script{
            {0, Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN)},
            {0, Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000)},
            {2, loss},
        };
        // Without the release, frame 14 would report a repeat. The second pass depends on the
        // first one's release as well: it reuses the translator, and the d-pad press in frame 0
        // must count as new again.
        EXPECT_EQ(Run(0, 30, InputAction::NavigateDown, script), std::vector<int>{0});
    }
    // The removal comes last in the list, so this looks at the state it leaves behind.
    EXPECT_FALSE(translator.lastController()) << "the removed controller is not rumbled";
}

TEST(SdlEventTranslator, RemembersTheControllerUsedLast) {
    Engine::Runtime runtime;
    SdlEventTranslator translator;
    PlatformEvents platform;
    EXPECT_FALSE(translator.lastController());
    translator.Translate(Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A, 4), platform);
    EXPECT_EQ(translator.lastController(), 4);
    // Controller 7 speaks here while 4 was used last. The value 1000 is far below the press
    // threshold, so the mere arrival of an event from another controller does not switch to it;
    // 30000 does.
    translator.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, 1000, 7), platform);
    EXPECT_EQ(translator.lastController(), 4) << "a stick resting in its dead zone is not use";
    translator.Translate(Axis(SDL_CONTROLLER_AXIS_LEFTY, 30000, 7), platform);
    EXPECT_EQ(translator.lastController(), 7);
}

TEST(SdlEventTranslator, SpaceAndAPressTheFocusedControlWithoutTappingAndTheirTapClicksNoButton) {
    for (const SDL_Event& event :
         {Key(SDL_KEYDOWN, SDLK_SPACE), Button(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_A)}) {
        Engine::Runtime runtime;
        SdlEventTranslator translator;
        translator.SetWindowSize(WindowWidth, WindowHeight);
        PlatformEvents platform;
        // Set before translating, because the translator decides at that moment whether Space or A
        // becomes Submit or a tap.
        Input::SetFocusedControlPresent(true);
        translator.Translate(event, platform);
        EXPECT_FALSE(Input::GetPointerDown()) << "the press is the control's, not the bird's";
        EXPECT_EQ(ActionsDown(), std::vector<InputAction>{InputAction::Submit});
        // Ends the frame so that the Submit and the press just seen cannot leak into the second
        // half.
        runtime.Step();

        Input::SetFocusedControlPresent(false);
        // The query claims that every point lies over the UI, so a false answer below can come
        // only from the tap being marked as a key's.
        Input::SetPointerOverUIQuery([](Vector2) { return true; });
        // The same press goes in again without a release between. Its repeat field is 0, so Space
        // counts as a new press and not as the system's repeat.
        translator.Translate(event, platform);
        EXPECT_TRUE(Input::GetPointerDown());
        EXPECT_TRUE(Input::IsKeyTap());
        EXPECT_FALSE(Input::IsPointerOverUI()) << "a key's tap is over nothing";
    }
}

TEST(SdlEventTranslator, ActionsAndPressesAreForgottenAtTheEndOfTheFrame) {
    Engine::Runtime runtime;
    SdlEventTranslator translator;
    translator.SetWindowSize(WindowWidth, WindowHeight);
    PlatformEvents platform;
    for (const SDL_Event& event :
         {Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_ESCAPE), Key(SDL_KEYDOWN, SDLK_p),
          Key(SDL_KEYDOWN, SDLK_LEFT), MouseMotion(300, 300)}) {
        translator.Translate(event, platform);
    }
    // Back, Pause and NavigateLeft. Space is missing because with nothing focused it becomes a tap
    // rather than an action.
    ASSERT_EQ(ActionsDown().size(), 3u);
    ASSERT_TRUE(Input::pointerMoved());
    // Only the Runtime is stepped, with no BeginFrame and no key-up event, so the clearing checked
    // below, including the end of Space's hold, is the work of Step.
    runtime.Step();
    EXPECT_EQ(ActionsDown(), std::vector<InputAction>{});
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointerHeld()) << "Space's tap is released after its frame";
    EXPECT_FALSE(Input::pointerMoved());
    // Window x 300 is (300 - 230) / 0.5 = 140 on the canvas.
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 140.0f) << "the pointer stays where it went";
}

// The tools' keys: printable keys other than the game's own, once per press, for one frame.
TEST(SdlEventTranslator, OtherPrintableKeysAreToolKeysForOneFrame) {
    struct Case {
        const char* name;
        SDL_Event event;
        std::vector<char> down;
    };
    const Case cases[] = {
        {"a letter", Key(SDL_KEYDOWN, SDLK_u), {'u'}},
        {"a letter with Shift is the same key", Key(SDL_KEYDOWN, SDLK_u, KMOD_LSHIFT), {'u'}},
        {"a digit", Key(SDL_KEYDOWN, SDLK_3), {'3'}},
        {"a bracket", Key(SDL_KEYDOWN, SDLK_RIGHTBRACKET), {']'}},
        {"let go", Key(SDL_KEYUP, SDLK_u), {}},
        {"the system's repeat", Key(SDL_KEYDOWN, SDLK_u, KMOD_NONE, 1), {}},
        {"Space stays the tap", Key(SDL_KEYDOWN, SDLK_SPACE), {}},
        {"P stays the pause", Key(SDL_KEYDOWN, SDLK_p), {}},
        {"a key outside ASCII", Key(SDL_KEYDOWN, SDLK_F1), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Runtime runtime;
        SdlEventTranslator translator;
        PlatformEvents platform;
        translator.Translate(c.event, platform);
        std::vector<char> down;
        // Walks the whole key range instead of asking for the expected key, so that one press
        // showing up under two characters, such as both 'u' and 'U' with Shift, would fail. F1 has
        // an SDL key code far above ASCII and must not be cut down to some character.
        for (int key = 0; key < static_cast<int>(Input::KeyCount); ++key) {
            if (Input::GetKeyDown(static_cast<char>(key))) {
                down.push_back(static_cast<char>(key));
            }
        }
        EXPECT_EQ(down, c.down);
        runtime.Step();
        EXPECT_FALSE(Input::GetKeyDown('u')) << "forgotten at the end of the frame";
    }
}

// SetCanvasSize replaces the 1080 x 1920 canvas before the scale and bars are worked out. With a
// canvas of 1080 x 2340 the 540 x 1170 window fits exactly at scale 0.5 and has no bars. With the
// reference size the same window gets bars of (1170 - 960) / 2 = 105 units, so window y 105 is the
// canvas top.
TEST(SdlEventTranslator, MapsAGrownCanvasFillingTheWindow) {
    const struct {
        int width, height;
        Vector2 canvasSize;
        float x, y;  // window units
        Vector2 canvas;
    } cases[] = {
        {540, 1170, {1080, 2340}, 0, 0, {0, 2340}},  // a 19.5:9 canvas fills a 19.5:9 window
        {540, 1170, {1080, 2340}, 270, 585, {540, 1170}},
        {600, 800, {1440, 1920}, 600, 800, {1440, 0}},     // a 3:4 canvas
        {540, 1170, {1080, 1920}, 270, 105, {540, 1920}},  // the reference, letterboxed in the tall window
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << test.width << "x" << test.height << " at " << test.x << "," << test.y);
        SdlEventTranslator translator;
        translator.SetWindowSize(test.width, test.height);
        translator.SetCanvasSize(test.canvasSize);
        const Vector2 canvas = translator.ToCanvas(test.x, test.y);
        EXPECT_NEAR(canvas.x, test.canvas.x, 1e-3f);
        EXPECT_NEAR(canvas.y, test.canvas.y, 1e-3f);
    }
}

}  // namespace
