#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiSlider.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace Engine;
using UiTestSupport::MakeCanvas;
using UiTestSupport::MakeElement;

namespace {

// A 0..100 slider 600 units wide in the middle of the canvas (x from 240 to 840), with a fill
// stretched from its left edge and a handle, recording every change it sends.
class Slider : public ::testing::Test {
protected:
    Slider() {
        RectTransform& canvas = MakeCanvas();
        RectTransform& rect = MakeElement("VolumeSlider", canvas, {0.5f, 0.5f}, {0, 0}, {600, 60});
        UiTestSupport::AddImage(rect);
        fill = &MakeElement("Fill", rect, {0.0f, 0.0f}, {0, 0}, {0, 0}, {0.0f, 0.5f});
        fill->SetAnchorMax({1.0f, 1.0f});
        handle = &MakeElement("Handle", rect, {0.0f, 0.5f}, {0, 0}, {80, 80});
        slider = &rect.gameObject().AddComponent<UiSlider>();
        slider->minValue = 0.0f;
        slider->maxValue = 100.0f;
        slider->wholeNumbers = true;
        slider->stepSize = 10.0f;
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->onValueChanged.Connect([this](float value) { changes.push_back(value); });
        runtime.Step();
    }

    void Down(float x) {
        Input::PushPointerDown({x, 960});
        runtime.Step();
    }
    void Move(float x) {
        Input::PushPointerMove({x, 960});
        runtime.Step();
    }
    void Up(float x) {
        Input::PushPointerUp({x, 960});
        runtime.Step();
    }

    Runtime runtime;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    UiSlider* slider = nullptr;
    std::vector<float> changes;
};

// A press sets the value under the pointer, rounded to a whole number; the fill's right edge and
// the handle's centre go to the value's place.
TEST_F(Slider, APressSetsTheValueUnderThePointer) {
    struct Case {
        float x;
        float value;
    };
    const Case cases[] = {{540, 50}, {240, 0}, {839, 100}, {300, 10}, {303, 11}, {302, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Input::PushTap({c.x, 960});
        runtime.Step();
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_FLOAT_EQ(fill->anchorMax().x, c.value / 100.0f);
        EXPECT_FLOAT_EQ(handle->anchorMin().x, c.value / 100.0f);
        EXPECT_FLOAT_EQ(handle->anchorMax().x, c.value / 100.0f);
    }
    EXPECT_EQ(changes, (std::vector<float>{50, 0, 100, 10, 11, 10}));
    EXPECT_FLOAT_EQ(fill->anchorMax().y, 1.0f) << "only the horizontal anchor moves";
}

// Past the slider's ends a drag holds the value at the end; after the release the pointer moves
// nothing.
TEST_F(Slider, ADragFollowsThePointerUntilReleasedAndAMoveWithoutAPressDoesNothing) {
    Move(700);
    EXPECT_TRUE(changes.empty());
    Down(300);
    Move(600);
    Move(2000);
    Move(480);
    Up(480);
    Move(800);
    EXPECT_EQ(changes, (std::vector<float>{10, 60, 100, 40}));
    EXPECT_EQ(slider->value(), 40.0f);
}

TEST_F(Slider, ADragStartedElsewhereMovesNothing) {
    Down(540.0f);
    Up(540.0f);
    changes.clear();
    Input::PushPointerDown({540, 300});
    runtime.Step();
    Move(300);
    Up(300);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Slider, StepsMoveByTheStepSizeAndStopAtTheEnds) {
    slider->SetValueWithoutNotify(85);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.85f);
    slider->Step(1);
    slider->Step(1);
    slider->Step(1);
    slider->Step(-1);
    EXPECT_EQ(changes, (std::vector<float>{95, 100, 90})) << "the third step past the end sends nothing";
    slider->SetValue(-20);
    EXPECT_EQ(slider->value(), 0.0f);
    slider->SetValue(33.4f);
    EXPECT_EQ(slider->value(), 33.0f) << "whole numbers";
}

// The headless press of scripts and tests goes through the same input: the slider's centre.
TEST_F(Slider, PressingItByNameSetsItsMiddleUnlessItTakesNoPresses) {
    ASSERT_TRUE(UiInput::Press("VolumeSlider"));
    runtime.Step();
    EXPECT_EQ(slider->value(), 50.0f);
    slider->SetValue(0);
    slider->gameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    runtime.Step();
    EXPECT_FALSE(UiInput::Press("VolumeSlider"));
    Down(700);
    EXPECT_EQ(slider->value(), 0.0f);
}

}  // namespace
