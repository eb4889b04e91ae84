/*
 * Checks that a vibration writes a log line and calls the installed rumble, which lasts as long as
 * its Runtime.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Handheld.hpp"

namespace {

using Engine::Handheld;
using Engine::LogLevel;

TEST(Handheld, AVibrationIsALogLineAndTheInstalledRumble) {
    Engine::LogCapture log;
    Engine::Runtime runtime;
    Handheld::Vibrate();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Vibrate")) << "with no rumble installed, the log line alone";

    int rumbles = 0;
    Handheld::SetRumble([&rumbles] { ++rumbles; });
    Handheld::Vibrate();
    Handheld::Vibrate();
    EXPECT_EQ(rumbles, 2);
    // One line from the call before the rumble was installed and two from those after it.
    EXPECT_EQ(log.Count(LogLevel::Info), 3u);
}

TEST(Handheld, TheRumbleBelongsToItsRuntime) {
    int rumbles = 0;
    {
        Engine::Runtime runtime;
        Handheld::SetRumble([&rumbles] { ++rumbles; });
    }
    Engine::LogCapture log;
    Engine::Runtime next;
    Handheld::Vibrate();
    // The counter outlives the first Runtime, so a rumble carried over would show here.
    EXPECT_EQ(rumbles, 0);
}

}  // namespace
