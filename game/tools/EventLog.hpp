#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/bus/GameEventMessage.hpp"

// Hears every send on the UI event bus of the current Runtime, with the frame it happened in:
// kept in memory (tests) and, when a file is given, written as JSON lines
// {"frame":N,"event":"Pillar Reached"}. Create and destroy it while its Runtime is current.
class EventLog {
public:
    struct Entry {
        std::int64_t frame;
        std::string event;
    };

    explicit EventLog(std::optional<std::filesystem::path> file = std::nullopt, bool keepInMemory = true);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // Names sent so far, in order.
    std::vector<std::string> Names() const;
    std::size_t Count(std::string_view event) const;
    // Frame of the first send of that name at or after a frame; nullopt when none.
    std::optional<std::int64_t> FirstFrameOf(std::string_view event, std::int64_t from = 0) const;

private:
    void Record(const Engine::GameEventMessage& message);

    std::ofstream file_;
    bool keepInMemory_;
    std::vector<Entry> entries_;
};
