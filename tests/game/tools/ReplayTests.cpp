#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/model/MatchRequest.hpp"
#include "game/tools/EventLog.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/InputScript.hpp"
#include "game/tools/MatchSummary.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

const std::filesystem::path replaysFolder = PILLARHOP_REPLAYS_DIR;

// A recorded run in tests/replays/: NAME.script, the input, whose first line says what was played,
// and NAME.events.jsonl, what `pillarhop --events` wrote while it played.
struct ReplayCase {
    std::string name;

    std::filesystem::path script() const { return replaysFolder / (name + ".script"); }
    std::filesystem::path events() const { return replaysFolder / (name + ".events.jsonl"); }
};

void PrintTo(const ReplayCase& replay, std::ostream* out) {
    *out << replay.name;
}

struct ReplaySetup {
    MatchRequest match;
    std::int32_t seed = 0;
    std::int64_t frames = 0;
};

template <typename Number>
bool ParseNumber(const std::string& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// "# level W:L seed N frames N" or "# endless seed N frames N": the command line's --level or
// --endless, --seed and --frames. The input script skips the line as a comment.
ReplaySetup ReadSetup(const ReplayCase& replay) {
    std::ifstream in(replay.script());
    std::string header;
    if (!std::getline(in, header)) {
        throw std::invalid_argument("cannot read " + replay.script().string());
    }
    std::istringstream words(header);
    std::string hash, kind, where, seedWord, seed, framesWord, frames, more;
    words >> hash >> kind;
    if (kind == "level") {
        words >> where;
    }
    words >> seedWord >> seed >> framesWord >> frames >> more;
    ReplaySetup setup;
    const std::size_t colon = where.find(':');
    const bool story = kind == "level" && colon != std::string::npos &&
                       ParseNumber(where.substr(0, colon), setup.match.world) &&
                       ParseNumber(where.substr(colon + 1), setup.match.level);
    const bool understood = hash == "#" && (story || kind == "endless") && seedWord == "seed" &&
                            ParseNumber(seed, setup.seed) && framesWord == "frames" &&
                            ParseNumber(frames, setup.frames) && setup.frames >= 1 && more.empty();
    if (!understood) {
        throw std::invalid_argument(
            replay.script().string() +
            ":1: expected '# level W:L seed N frames N' or '# endless seed N frames N' "
            "(frames 1 or more, a 32-bit seed), got '" +
            header + "'");
    }
    if (kind == "endless") {
        setup.match.gameType = GameType::Endless;
    }
    return setup;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::invalid_argument("cannot read " + file.string());
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Plays the case as `pillarhop --headless --script NAME.script --events FILE` does with the
// header's level or endless, seed and frames: each frame's actions before the frame, until the
// match ends or the frames run out. Returns the lines the event log wrote.
std::vector<std::string> Play(const ReplayCase& replay) {
    const ReplaySetup setup = ReadSetup(replay);
    InputScript script = InputScript::Load(replay.script());
    const TestSupport::TemporaryFolder scratch("replay");
    const std::filesystem::path log = scratch.path() / "events.jsonl";
    {
        Engine::LogCapture quiet;
        SessionOptions options;
        options.match = setup.match;
        options.seed = setup.seed;
        GameHarness game(options);
        EventLog events(log, false);
        MatchSummary summary;
        for (std::int64_t frame = 0; frame < setup.frames && !summary.over(); ++frame) {
            script.Apply(game.frame() + 1);
            game.Step();
        }
    }
    return ReadLines(log);
}

// Empty when both say the same; else where they part, line by line.
std::string FirstDifference(const std::string& fileName, const std::vector<std::string>& expected,
                            const std::vector<std::string>& got) {
    const auto [expectedEnd, gotEnd] = std::ranges::mismatch(expected, got);
    if (expectedEnd == expected.end() && gotEnd == got.end()) {
        return {};
    }
    const auto line = expectedEnd - expected.begin();
    return fileName + ":" + std::to_string(line + 1) + ": the run differs from the recording\n  expected: " +
           (expectedEnd == expected.end() ? "(the recording ends here)" : *expectedEnd) +
           "\n       got: " + (gotEnd == got.end() ? "(the run ended here)" : *gotEnd) + "\n(recorded " +
           std::to_string(expected.size()) + " lines, the run wrote " + std::to_string(got.size()) +
           "; a change to the game on purpose is recorded again as tests/replays/README.md says)";
}

// No folder gives no cases, which GoogleTest reports as a failing test (a suite never instantiated).
std::vector<ReplayCase> RecordedCases() {
    std::vector<ReplayCase> cases;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(replaysFolder, missing)) {
        if (entry.path().extension() == ".script") {
            cases.push_back({entry.path().stem().string()});
        }
    }
    std::ranges::sort(cases, {}, &ReplayCase::name);
    return cases;
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, GivesTheRecordedEventsFrameForFrame) {
    const ReplayCase& replay = GetParam();
    const std::vector<std::string> expected = ReadLines(replay.events());
    ASSERT_FALSE(expected.empty()) << replay.events() << " is empty";
    const std::string difference =
        FirstDifference(replay.events().filename().string(), expected, Play(replay));
    EXPECT_TRUE(difference.empty()) << difference;
}

// Each case is named after its files (letters, digits and underscores, as test names allow).
INSTANTIATE_TEST_SUITE_P(Recorded, Replay, ::testing::ValuesIn(RecordedCases()),
                         [](const ::testing::TestParamInfo<ReplayCase>& tested) {
                             return tested.param.name;
                         });

// Cases are found by their scripts: an events file without one would never be played.
TEST(ReplayCases, EveryRecordingHasItsScript) {
    constexpr std::string_view suffix = ".events.jsonl";
    for (const auto& entry : std::filesystem::directory_iterator(replaysFolder)) {
        const std::string file = entry.path().filename().string();
        if (file.ends_with(suffix)) {
            const ReplayCase replay{file.substr(0, file.size() - suffix.size())};
            EXPECT_TRUE(std::filesystem::exists(replay.script())) << file << " has no " << replay.script();
        }
    }
}

// The same case played twice in one process: nothing of the first run leaks into the second.
TEST(ReplayHarness, OneSeedAndOneScriptGiveTheSameRunFrameForFrame) {
    const ReplayCase sideHit{"level_0_2_side_hit"};
    const std::vector<std::string> first = Play(sideHit);
    EXPECT_EQ(Play(sideHit), first);
    EXPECT_TRUE(std::ranges::any_of(first, [](const std::string& line) {
        return line.find("\"Tap Pressed\"") != std::string::npos;
    })) << "the script's taps reached the bird";
}

}  // namespace
