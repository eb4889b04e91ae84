#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.hpp"
#include "game/tools/EventLog.hpp"

namespace Bench {

// What the harness's recorders (its event log, a log capture) hold at a moment, to tell their
// allocations from the game's: they keep every send and line, the game keeps none.
class RecorderMark {
public:
    RecorderMark(const EventLog& events, const Engine::LogCapture& lines)
        : events_(events),
          lines_(lines),
          eventCount_(events.entries().size()),
          eventCapacity_(events.entries().capacity()),
          lineCount_(lines.Entries().size()),
          lineCapacity_(lines.Entries().capacity()) {}

    // The allocations the recorders made since the mark (neither emptied meanwhile): one when a
    // list grew, one for each text too long to be held inside its string.
    std::uint64_t AllocationsSince() const {
        std::uint64_t made = events_.entries().capacity() != eventCapacity_ ? 1U : 0U;
        for (std::size_t i = eventCount_; i < events_.entries().size(); ++i) {
            made += OwnBlock(events_.entries()[i].event) ? 1U : 0U;
        }
        made += lines_.Entries().capacity() != lineCapacity_ ? 1U : 0U;
        for (std::size_t i = lineCount_; i < lines_.Entries().size(); ++i) {
            made += OwnBlock(lines_.Entries()[i].message) ? 1U : 0U;
        }
        return made;
    }

private:
    static bool OwnBlock(const std::string& text) { return text.capacity() > std::string().capacity(); }

    const EventLog& events_;
    const Engine::LogCapture& lines_;
    std::size_t eventCount_;
    std::size_t eventCapacity_;
    std::size_t lineCount_;
    std::size_t lineCapacity_;
};

}  // namespace Bench
