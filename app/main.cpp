#include <cstdio>
#include <exception>

#include "app/CommandLine.hpp"
#include "app/RunLoops.hpp"
#include "engine/platform/GameWindow.hpp"

int main(int argc, char** argv) {
    const CommandLineResult commandLine = ParseCommandLine(argc, argv);
    if (!commandLine.options) {
        return commandLine.exitCode;
    }
    const LaunchOptions& options = *commandLine.options;
    try {
        if (options.validateLevels) {
            return RunLevelValidation(options);
        }
        if (options.session.headless) {
            return RunHeadless(options);
        }
        if (!Engine::GameWindow::IsDisplayAvailable()) {
            std::printf(
                "pillarhop: no display found, so no window can open.\n"
                "Run it without a window with:  pillarhop --headless --frames 600\n");
            return 0;
        }
        return RunWindowed(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "pillarhop: %s\n", failure.what());
        return 1;
    }
}
