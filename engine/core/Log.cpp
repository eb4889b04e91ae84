/*
 * Delivers log lines to stderr and to a stack of live captures, linked from the newest to the
 * oldest through previous_. Constructing a LogCapture pushes it and destroying it pops it, so
 * captures must end in the reverse order of their creation. The query methods scan the recorded
 * entries of a single capture.
 */
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cstdio>

namespace Engine {

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value that is none of the enumerators.
    return "log";
}

void Log::Emit(LogLevel level, std::string_view message) {
    // The minimum level decides about stderr alone; the captures below record the line either way.
    bool echo = level >= minimum_;
    for (LogCapture* capture = topCapture_; capture != nullptr; capture = capture->previous_) {
        capture->entries_.push_back({level, std::string(message)});
        // A single capture with echo off silences stderr for the whole stack: an outer one with
        // false and an inner one with true still give false.
        echo = echo && capture->echo_;
    }
    if (!echo) {
        return;
    }
    // The empty test comes first because back() on an empty view is undefined.
    const bool endsWithNewline = !message.empty() && message.back() == '\n';
    // A string_view need not end in a null character, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s%s", ToString(level), static_cast<int>(message.size()), message.data(),
                 endsWithNewline ? "" : "\n");
}

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(Log::topCapture_) {
    Log::topCapture_ = this;
}

LogCapture::~LogCapture() {
    // Captures nest like scopes, so the one ending is always the top one.
    Log::topCapture_ = previous_;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.level == level && e.message == message; });
}

bool LogCapture::ContainsPart(LogLevel level, std::string_view part) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(part) != std::string::npos;
    });
}

std::size_t LogCapture::Count(LogLevel level) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace Engine
