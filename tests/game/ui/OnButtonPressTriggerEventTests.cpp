/*
 * Presses a button and checks which game events reach the event bus, and on which frame. The
 * observer stores the frame count beside each event name, so a delay in seconds can be checked as
 * a number of frames. One press works through the collection in order, each wait beginning once
 * the previous event has gone out, while separate presses run side by side.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/OnButtonPressTriggerEvent.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace {

struct Heard {
    std::vector<std::pair<std::int64_t, std::string>> sent;
    void Record(const Engine::GameEventMessage& message) {
        sent.emplace_back(Engine::Time::frameCount(), std::string(message.name));
    }
};

TEST(OnButtonPressTriggerEvent, SendsEachEventAfterItsOwnDelay) {
    Engine::Runtime runtime;
    Heard heard;
    Engine::UIEventBus::AddObserver<&Heard::Record>(&heard);
    UiTestSupport::CountedButton button;
    UiTestSupport::MakeButton(button, "TriggerButton", UiTestSupport::MakeCanvas(), {0.5f, 0.5f}, {0, 0},
                              {200, 100});
    auto& trigger = button.button->gameObject().AddComponent<OnButtonPressTriggerEvent>();
    trigger.hitbox = button.button;
    trigger.gameEventTriggerDataCollection = {
        {GameEvent::OptionsViewOpened, false, 0.0f},
        {GameEvent::MatchPaused, true, 1.0f},
        {GameEvent::MatchResumed, true, 0.5f},
    };
    runtime.Step();
    // Read just before the press, so an event without a delay must carry this same frame number.
    const std::int64_t pressed = Engine::Time::frameCount();
    button.button->onClick.Emit();
    runtime.StepFrames(100);
    ASSERT_EQ(heard.sent.size(), 3u);
    EXPECT_EQ(heard.sent[0], std::make_pair(pressed, std::string("Options View Opened")));
    // The waits add up: 1.0 s is 60 frames, and the 0.5 s of the third event starts from there,
    // giving 60 + 30 = 90.
    EXPECT_EQ(heard.sent[1], std::make_pair(pressed + 60, std::string("Match Paused")));
    EXPECT_EQ(heard.sent[2], std::make_pair(pressed + 90, std::string("Match Resumed")));
}

TEST(OnButtonPressTriggerEvent, ASecondPressRunsBesideTheFirstAndDestructionEndsBoth) {
    Engine::Runtime runtime;
    Heard heard;
    Engine::UIEventBus::AddObserver<&Heard::Record>(&heard);
    UiTestSupport::CountedButton button;
    UiTestSupport::MakeButton(button, "TriggerButton", UiTestSupport::MakeCanvas(), {0.5f, 0.5f}, {0, 0},
                              {200, 100});
    auto& trigger = button.button->gameObject().AddComponent<OnButtonPressTriggerEvent>();
    trigger.hitbox = button.button;
    trigger.gameEventTriggerDataCollection = {{GameEvent::MatchPaused, true, 1.0f}};
    runtime.Step();
    button.button->onClick.Emit();
    runtime.StepFrames(30);
    button.button->onClick.Emit();
    // Counted from the first press, the events are due at frames 60 and 30 + 60 = 90; 30 + 61 = 91
    // frames cover both.
    runtime.StepFrames(61);
    EXPECT_EQ(heard.sent.size(), 2u);
    button.button->onClick.Emit();
    // Half of the third wait is left when the trigger is destroyed, and the 60 frames that follow
    // run well past its due time.
    runtime.StepFrames(30);
    Engine::Destroy(trigger);
    runtime.StepFrames(60);
    EXPECT_EQ(heard.sent.size(), 2u) << "a wait of a destroyed trigger sent its event";
}

}  // namespace
