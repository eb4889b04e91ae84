#include <atomic>
#include <csignal>

#include "app/GameSession.hpp"
#include "app/RunLoops.hpp"
#include "engine/core/Application.hpp"

namespace {

std::atomic<bool> terminateRequested{false};

extern "C" void OnTerminateSignal(int) {
    terminateRequested = true;
}

}  // namespace

int RunHeadless(const LaunchOptions& options) {
    std::signal(SIGTERM, OnTerminateSignal);
    std::signal(SIGINT, OnTerminateSignal);
    GameSession session(options, true);
    Engine::Runtime& runtime = session.runtime();
    for (std::int64_t frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (terminateRequested || Engine::Application::quitRequested()) {
            break;
        }
        runtime.Step();
    }
    return Engine::Application::exitCode();
}
