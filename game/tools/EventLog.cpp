/*
 * Listens on the UI event bus for as long as the object lives and notes each message with its
 * frame number, as a line of JSON in a stream, as an entry in memory, or both. A failed write does
 * not throw out of the bus callback: the first error is kept, ends further writing, and is thrown
 * by CheckWritten or Finish. The queries read only the entries in memory and find nothing when
 * those are not kept.
 */
#include "game/tools/EventLog.hpp"

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <system_error>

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

// errno is cleared before each write: 0 means the stream failed without a system call saying why.
std::string Reason(int error) {
    return error != 0 ? std::generic_category().message(error) : "the write failed";
}

}  // namespace

EventLog::EventLog(std::optional<std::filesystem::path> file, bool keepInMemory)
    : keepInMemory_(keepInMemory) {
    if (file) {
        path_ = *file;
        errno = 0;
        file_.open(*file, std::ios::binary | std::ios::trunc);
        if (!file_) {
            throw std::runtime_error("cannot write the event log " + file->string() + ": " + Reason(errno));
        }
        out_ = &file_;
    }
    // Registered last: if opening the file throws, the destructor never runs, and the bus would
    // keep a pointer to a dead object.
    Engine::UIEventBus::AddObserver<&EventLog::Record>(this);
}

// The stream is borrowed and must outlive the log; the path only serves the error messages.
EventLog::EventLog(std::ostream& out, std::filesystem::path file, bool keepInMemory)
    : out_(&out), path_(std::move(file)), keepInMemory_(keepInMemory) {
    Engine::UIEventBus::AddObserver<&EventLog::Record>(this);
}

EventLog::~EventLog() {
    Engine::UIEventBus::RemoveObserver<&EventLog::Record>(this);
}

void EventLog::Record(const Engine::GameEventMessage& message) {
    const std::int64_t frame = Engine::Time::frameCount();
    if (out_ != nullptr && !writeError_) {
        errno = 0;
        *out_ << "{\"frame\":" << frame << ",\"event\":";
        WriteJsonString(*out_, message.name);
        *out_ << "}\n";
        if (!*out_) {
            NoteWriteError();
        }
    }
    if (keepInMemory_) {
        entries_.push_back({frame, std::string(message.name)});
    }
}

void EventLog::NoteWriteError() {
    writeError_ = "cannot write the event log " + path_.string() + ": " + Reason(errno);
}

void EventLog::CheckWritten() const {
    if (writeError_) {
        throw std::runtime_error(*writeError_);
    }
}

void EventLog::Finish() {
    if (out_ != nullptr && !writeError_) {
        errno = 0;
        // Buffered output may fail only when it is flushed, long after Record returned.
        out_->flush();
        if (!*out_) {
            NoteWriteError();
        }
    }
    // Only a file opened here is closed; a borrowed stream stays open.
    if (file_.is_open()) {
        errno = 0;
        file_.close();
        // An earlier error is kept, as it is nearer the cause.
        if (!file_ && !writeError_) {
            NoteWriteError();
        }
    }
    CheckWritten();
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
    // Entries are in the order recorded, and from itself is included.
    for (const Entry& entry : entries_) {
        if (entry.frame >= from && entry.event == event) {
            return entry.frame;
        }
    }
    return std::nullopt;
}
