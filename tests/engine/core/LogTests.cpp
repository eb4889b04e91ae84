/*
 * Checks which log lines reach stderr and which ones a capture keeps. The minimum level is shared
 * by the process, so the table test sets it through a scoped guard, and the capture test relies on
 * the default of Warning being back in force. Stderr is captured just around the writes, which
 * keeps gtest's own output out of the compared text.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

using namespace Engine;

namespace {

// The minimum level is the process's; each test puts the default back.
class MinimumLevel {
public:
    explicit MinimumLevel(LogLevel level) { Log::SetMinimumLevel(level); }
    ~MinimumLevel() { Log::SetMinimumLevel(LogLevel::Warning); }
    MinimumLevel(const MinimumLevel&) = delete;
    MinimumLevel& operator=(const MinimumLevel&) = delete;
};

TEST(Log, TheMinimumLevelDecidesWhatIsWrittenToStderr) {
    const struct {
        LogLevel minimum;
        LogLevel level;
        const char* stderrText;
    } cases[] = {
        {LogLevel::Warning, LogLevel::Info, ""},
        {LogLevel::Warning, LogLevel::Warning, "[warning] line\n"},
        {LogLevel::Warning, LogLevel::Error, "[error] line\n"},
        {LogLevel::Info, LogLevel::Info, "[info] line\n"},
        {LogLevel::Error, LogLevel::Warning, ""},
        {LogLevel::Error, LogLevel::Error, "[error] line\n"},
    };
    for (const auto& c : cases) {
        const MinimumLevel minimum(c.minimum);
        // The row's text also says whether its level is enabled: a first character other than the
        // terminator means yes. Error at minimum Warning has text, so Enabled must return true.
        EXPECT_EQ(Log::Enabled(c.level), *c.stderrText != '\0')
            << ToString(c.minimum) << " " << ToString(c.level);
        testing::internal::CaptureStderr();
        Log::Write(c.level, "line");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText)
            << ToString(c.minimum) << " " << ToString(c.level);
    }
}

TEST(Log, ACaptureRecordsInfoLinesBelowTheMinimumWithoutEchoingThem) {
    EXPECT_FALSE(Log::Enabled(LogLevel::Info));
    {
        LogCapture echoing(true);
        // A living capture makes Info count as enabled although the minimum is still Warning, yet
        // stderr must receive the warning alone.
        EXPECT_TRUE(Log::Enabled(LogLevel::Info));
        testing::internal::CaptureStderr();
        Log::Info("Sound group \"Game Tap\" played at volume 1");
        Log::Warning("Tween: late");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[warning] Tween: late\n");
        EXPECT_TRUE(echoing.Contains(LogLevel::Info, "Sound group \"Game Tap\" played at volume 1"));
        EXPECT_EQ(echoing.Count(LogLevel::Warning), 1u);
    }
    EXPECT_FALSE(Log::Enabled(LogLevel::Info));
}

}  // namespace
