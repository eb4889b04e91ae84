#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class LogCapture;

// The engine's log: a line at or above the minimum level goes to stderr, and every line goes to
// every live LogCapture. Messages are written as given; a trailing "\n" is part of the message, not
// added twice.
class Log {
public:
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message) {
        if (Enabled(level)) {
            Emit(level, message);
        }
    }

    // False when a line of that level would go nowhere: callers that build a message test this
    // first, so a filtered line costs a comparison, not a formatting.
    static bool Enabled(LogLevel level) { return level >= minimum_ || topCapture_ != nullptr; }

    // Warning by default; the app lowers it to Info for --verbose.
    static void SetMinimumLevel(LogLevel minimum) { minimum_ = minimum; }

private:
    friend class LogCapture;
    static void Emit(LogLevel level, std::string_view message);

    static inline LogLevel minimum_ = LogLevel::Warning;
    static inline LogCapture* topCapture_ = nullptr;
};

// Records every log line written while it is alive, whatever the minimum level; tests read the
// lines back. With echo off, nothing reaches stderr while the capture lives.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // True when some line of that level equals the text exactly.
    bool Contains(LogLevel level, std::string_view message) const;
    // True when some line of that level contains the text.
    bool ContainsPart(LogLevel level, std::string_view part) const;
    std::size_t Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    bool echo_;
    LogCapture* previous_;
};

const char* ToString(LogLevel level);

}  // namespace Engine
