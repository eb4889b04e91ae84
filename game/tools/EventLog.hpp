#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/bus/GameEventMessage.hpp"

// Hears every send on the UI event bus of the current Runtime, with the frame it happened in:
// kept in memory (tests) and, when a file is given, written as JSON lines
// {"frame":N,"event":"Pillar Reached"}. Create and destroy it while its Runtime is current.
// A failed write is noted where it happens (a look at the stream's state, no system call) and
// stops the writing; the run loop asks CheckWritten each frame and Finish at the end.
class EventLog {
public:
    struct Entry {
        std::int64_t frame;
        std::string event;
    };

    // Throws std::runtime_error naming the file and the reason when it cannot be opened.
    explicit EventLog(std::optional<std::filesystem::path> file = std::nullopt, bool keepInMemory = true);
    // Writes the lines to out instead of opening a file (tests give a stream that fails); file is
    // the name its errors give.
    EventLog(std::ostream& out, std::filesystem::path file, bool keepInMemory);
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // Names sent so far, in order.
    std::vector<std::string> Names() const;
    std::size_t Count(std::string_view event) const;
    // Frame of the first send of that name at or after a frame; nullopt when none.
    std::optional<std::int64_t> FirstFrameOf(std::string_view event, std::int64_t from = 0) const;

    // Throws std::runtime_error("cannot write the event log <file>: <reason>") once a write failed.
    void CheckWritten() const;
    // Flushes and closes the file, then throws as CheckWritten does if any write failed.
    void Finish();

private:
    void Record(const Engine::GameEventMessage& message);
    // Keeps the first failure's reason, read from errno right after the failed write.
    void NoteWriteError();

    std::ofstream file_;
    std::ostream* out_ = nullptr;
    std::filesystem::path path_;
    std::optional<std::string> writeError_;
    bool keepInMemory_;
    std::vector<Entry> entries_;
};
