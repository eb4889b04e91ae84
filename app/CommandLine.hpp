#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/scenes/GameSession.hpp"
#include "game/tools/EconomyReport.hpp"

struct LaunchOptions {
    SessionOptions session;
    // Stop after this many frames; without it the game runs until it quits.
    std::optional<std::int64_t> frames;
    // Stop when this event name is sent on the UI event bus.
    std::optional<std::string> until;
    // Scripted input, one action a line ("120 tap").
    std::optional<std::filesystem::path> script;
    // Every bus send as a JSON line.
    std::optional<std::filesystem::path> events;
    // Write a PNG of each of screenshotFrames (counted from 1) there, the frame's number joined to
    // the file's name when there are several; a headless run then stops, unless --frames asks for
    // more.
    std::optional<std::filesystem::path> screenshot;
    std::vector<std::int64_t> screenshotFrames{1};
    // The window's starting size, or headless the size of the view drawn and reported to the game
    // (each screen shape can be pictured).
    std::optional<std::pair<int, int>> windowSize;
    // Write the run's mix there as a WAV file when the run ends (headless).
    std::optional<std::filesystem::path> audioOut;
    bool autoplay = false;
    bool validateLevels = false;
    // The level validation's seeds per level (1 to N) and its worker processes (0: one a
    // hardware thread).
    int validationSeeds = 5;
    int validationJobs = 0;
    // The economy report (it plays with the same seeds and workers), its table format, and the
    // first Story worlds it plays (0: all).
    bool economyReport = false;
    EconomyReport::Format reportFormat = EconomyReport::Format::Text;
    int economyWorlds = 0;
    // Information lines (every sound call, every save) on stderr besides warnings and errors.
    bool verbose = false;
};

// The result of reading the command line: options to run with, or an exit code when the
// command line asked only for help or the version, or was wrong (the message is printed).
struct CommandLineResult {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);
