/*
 * Turns the command line into one run mode and its result into the process exit code. The order of
 * the checks is the precedence: level validation, economy report, headless, then a window. The
 * display is looked for only once the windowless modes are ruled out, so those run on a machine
 * that has none. An exception from any mode ends in a message on stderr and exit code 1.
 */
#include <cstdio>
#include <exception>

#include "app/CommandLine.hpp"
#include "app/GameIdentity.hpp"
#include "app/RunLoops.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/GameWindow.hpp"

namespace {

// What the play command does without a display: the bot plays the first level (or the asked one).
LaunchOptions HeadlessFallback(LaunchOptions options) {
    options.session.headless = true;
    options.autoplay = true;
    // A match already asked for is kept; only a missing one is filled in.
    if (!options.session.match) {
        options.session.match = MatchRequest{GameType::Story, 0, 0};
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLineResult commandLine = ParseCommandLine(argc, argv);
    // Without options there is nothing to run, and the parser has already chosen the exit code.
    if (!commandLine.options) {
        return commandLine.exitCode;
    }
    LaunchOptions options = *commandLine.options;
    options.session.identity = gameIdentity;
    Engine::Log::SetMinimumLevel(options.verbose ? Engine::LogLevel::Info : Engine::LogLevel::Warning);
    try {
        if (options.validateLevels) {
            return RunLevelValidation(options);
        }
        if (options.economyReport) {
            return RunEconomyReport(options);
        }
        if (options.session.headless) {
            return RunHeadless(options);
        }
        if (!Engine::GameWindow::IsDisplayAvailable()) {
            std::printf(
                "pillarhop: no display found, so no window can open; the autoplay bot plays the first level "
                "headless instead.\n");
            // Output to a pipe or file is buffered, so without the flush the notice could appear
            // only after the whole run.
            std::fflush(stdout);
            return RunHeadless(HeadlessFallback(options));
        }
        return RunWindowed(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "pillarhop: %s\n", failure.what());
        return 1;
    }
}
