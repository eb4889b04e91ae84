#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/SystemLanguage.hpp"

struct LaunchOptions {
    bool headless = false;
    // Stop after this many frames; without it the game runs until it quits.
    std::optional<std::int64_t> frames;
    // Where the save lives; the per-user data folder when absent.
    std::optional<std::filesystem::path> dataDir;
    // Where the content is; the shipped content when absent.
    std::optional<std::filesystem::path> contentDir;
    // The language the device reports; the locale's when absent.
    std::optional<Engine::SystemLanguage> language;
};

// The result of reading the command line: options to run with, or an exit code when the
// command line asked only for help or the version, or was wrong (the message is printed).
struct CommandLineResult {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};

CommandLineResult ParseCommandLine(int argc, const char* const* argv);
