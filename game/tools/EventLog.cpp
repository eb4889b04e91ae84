#include "game/tools/EventLog.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Time.hpp"

namespace {

// Event names are plain text, but a name may still hold a quote or a backslash.
void WriteJsonString(std::ostream& out, std::string_view text) {
    out << '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\' << c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            constexpr char hex[] = "0123456789abcdef";
            out << "\\u00" << hex[(c >> 4) & 0xF] << hex[c & 0xF];
        } else {
            out << c;
        }
    }
    out << '"';
}

}  // namespace

EventLog::EventLog(std::optional<std::filesystem::path> file, bool keepInMemory)
    : keepInMemory_(keepInMemory) {
    if (file) {
        file_.open(*file, std::ios::binary | std::ios::trunc);
        if (!file_) {
            throw std::runtime_error("cannot write the event log " + file->string());
        }
    }
    Engine::UIEventBus::AddObserver<&EventLog::Record>(this);
}

EventLog::~EventLog() {
    Engine::UIEventBus::RemoveObserver<&EventLog::Record>(this);
}

void EventLog::Record(const Engine::GameEventMessage& message) {
    const std::int64_t frame = Engine::Time::frameCount();
    if (file_.is_open()) {
        file_ << "{\"frame\":" << frame << ",\"event\":";
        WriteJsonString(file_, message.name);
        file_ << "}\n";
    }
    if (keepInMemory_) {
        entries_.push_back({frame, std::string(message.name)});
    }
}

std::vector<std::string> EventLog::Names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        names.push_back(entry.event);
    }
    return names;
}

std::size_t EventLog::Count(std::string_view event) const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.event == event; }));
}

std::optional<std::int64_t> EventLog::FirstFrameOf(std::string_view event, std::int64_t from) const {
    for (const Entry& entry : entries_) {
        if (entry.frame >= from && entry.event == event) {
            return entry.frame;
        }
    }
    return std::nullopt;
}
