/*
 * Prints progress to stderr, timed from construction, where it is also settled whether stderr is a
 * terminal.
 */
#include "app/ProgressLine.hpp"

#include <cstdio>
#include <unistd.h>
#include <utility>

ProgressLine::ProgressLine(std::string verb, std::string unit, int total, int workers)
    : verb_(std::move(verb)),
      unit_(std::move(unit)),
      total_(total),
      workers_(workers),
      terminal_(::isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now()) {}

void ProgressLine::Advance(int done, std::string_view what) {
    // Integer division sets the step: with a total of 520, done 51 gives 0 and is silent in a log,
    // while 52 gives 1 and prints. A total of 0 counts as 10, so nothing is divided by zero.
    const int tenth = total_ > 0 ? 10 * done / total_ : 10;
    if (!terminal_ && tenth == lastTenth_) {
        return;
    }
    lastTenth_ = tenth;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::fprintf(stderr, "%s%s %d/%d %s (%d workers, %.0f s, last %.*s)%s", terminal_ ? "\r" : "",
                 verb_.c_str(), done, total_, unit_.c_str(), workers_, seconds, static_cast<int>(what.size()),
                 what.data(), terminal_ ? "" : "\n");
    if (terminal_ && done == total_) {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}
