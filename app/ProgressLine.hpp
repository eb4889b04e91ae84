#pragma once

#include <chrono>
#include <string>
#include <string_view>

// "validating 123/520 attempts (8 workers, 40 s, last level 3:2)" on stderr while a long run of
// matches goes on: one line rewritten in place on a terminal, otherwise a plain line at every
// tenth of the way (a log keeps every line).
class ProgressLine {
public:
    // verb and unit name the work: "validating", "attempts".
    ProgressLine(std::string verb, std::string unit, int total, int workers);

    // done of the total are finished, the last of them being what ("level 3:2").
    void Advance(int done, std::string_view what);

private:
    std::string verb_;
    std::string unit_;
    int total_;
    int workers_;
    bool terminal_;
    int lastTenth_ = 0;
    std::chrono::steady_clock::time_point start_;
};
