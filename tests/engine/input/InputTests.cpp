/*
 * Checks how several pointer presses within one frame are reported with multi-touch on and off.
 * Taps are pushed straight into Input and read back before any Step, which keeps them in the same
 * frame; a Step then starts a new frame with nothing pressed. Each case builds its own Runtime and
 * sets the multi-touch option again.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSettings.hpp"

namespace {

using Engine::Input;
using Engine::InputSettings;
using Engine::Vector2;

// The positions all differ, so the reported pointer position reveals which press it came from.
const Vector2 presses[] = {{100.0f, 200.0f}, {900.0f, 1700.0f}, {540.0f, 960.0f}};

TEST(InputMultiTouch, PressesInOneFrameAreReportedOnceWithMultiTouchOff) {
    const struct {
        bool multiTouch;
        int pressed;
        int reported;
        Vector2 position;  // where the pointer is reported
    } cases[] = {
        {false, 1, 1, presses[0]}, {false, 2, 1, presses[0]}, {false, 3, 1, presses[0]},
        {true, 1, 1, presses[0]},  {true, 2, 2, presses[1]},  {true, 3, 3, presses[2]},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << "multi-touch " << test.multiTouch << ", " << test.pressed << " presses");
        Engine::Runtime runtime;
        InputSettings::SetMultiTouchEnabled(test.multiTouch);
        for (int press = 0; press < test.pressed; ++press) {
            Input::PushTap(presses[press]);
        }
        EXPECT_TRUE(Input::GetPointerDown());
        // With multi-touch off, later presses are dropped and the first position stays. With it
        // on, two taps count as 2 and the pointer sits at the second.
        EXPECT_EQ(Input::GetPointerDownCount(), test.reported);
        EXPECT_EQ(Input::pointerPosition().x, test.position.x);
        EXPECT_EQ(Input::pointerPosition().y, test.position.y);
    }
}

TEST(InputMultiTouch, EachFrameReportsItsOwnPresses) {
    for (const bool multiTouch : {false, true}) {
        SCOPED_TRACE(multiTouch);
        Engine::Runtime runtime;
        InputSettings::SetMultiTouchEnabled(multiTouch);
        Input::PushTap(presses[0]);
        Input::PushTap(presses[1]);
        runtime.Step();
        EXPECT_FALSE(Input::GetPointerDown());
        EXPECT_EQ(Input::GetPointerDownCount(), 0);

        // With multi-touch off, the taps of the previous frame must not block this one. No release
        // is pushed, so the pointer also counts as held.
        Input::PushPointerDown(presses[2]);
        EXPECT_EQ(Input::GetPointerDownCount(), 1) << "the first press of a frame is always reported";
        EXPECT_EQ(Input::pointerPosition().x, presses[2].x);
        EXPECT_TRUE(Input::GetPointerHeld());
    }
}

}  // namespace
