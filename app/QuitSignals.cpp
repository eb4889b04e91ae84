#include "app/QuitSignals.hpp"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

constexpr struct {
    int number;
    const char* name;
} quitSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}};

// The first signal's number; the handler does nothing else, nothing else being safe in a handler.
std::atomic<int> quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnQuitSignal(int number) {
    int none = 0;
    quitSignal.compare_exchange_strong(none, number);
}

[[noreturn]] void FailToCatch(const char* name) {
    throw std::runtime_error(std::string("cannot catch ") + name + ": " + std::strerror(errno));
}

}  // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // A blocking call the signal interrupts carries on; the loop sees the flag after the frame.
    action.sa_flags = SA_RESTART;
    for (const auto& signal : quitSignals) {
        struct sigaction before {};
        if (::sigaction(signal.number, nullptr, &before) != 0) {
            FailToCatch(signal.name);
        }
        // Started under nohup: the run is meant to outlive the terminal, so a hang-up stays ignored.
        if (signal.number == SIGHUP && before.sa_handler == SIG_IGN) {
            continue;
        }
        if (::sigaction(signal.number, &action, nullptr) != 0) {
            FailToCatch(signal.name);
        }
    }
}

bool QuitSignalled() {
    return quitSignal != 0;
}

const char* QuitSignalName() {
    const int number = quitSignal;
    for (const auto& signal : quitSignals) {
        if (signal.number == number) {
            return signal.name;
        }
    }
    return nullptr;
}
