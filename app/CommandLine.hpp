#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct LaunchOptions {
    bool headless = false;
    // Stop after this many frames; without it the game runs until it quits.
    std::optional<std::int64_t> frames;
};

// The result of reading the command line: options to run with, or an exit code when the
// command line asked only for help or the version, or was wrong (the message is printed).
struct CommandLineResult {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);
