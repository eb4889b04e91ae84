#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A multicast notification (scene loaded, application focus, ...). Emission is re-entrant:
// a handler connected during an emission is first called by the next one; a handler
// disconnected during an emission is not called after Disconnect returns.
template <class... Args>
class Signal {
public:
    using Id = std::uint64_t;

    Id Connect(std::function<void(Args...)> handler) {
        const Id id = ++lastId_;
        slots_.push_back({id, std::move(handler)});
        return id;
    }

    bool Disconnect(Id id) {
        for (auto& slot : slots_) {
            if (slot.id == id) {
                slot.id = 0;
                Compact();
                return true;
            }
        }
        return false;
    }

    void DisconnectAll() {
        for (auto& slot : slots_) {
            slot.id = 0;
        }
        Compact();
    }

    void Emit(Args... args) {
        ++depth_;
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (slots_[i].id != 0) {
                // Copy: the handler may disconnect itself and be compacted away by a nested emit.
                auto handler = slots_[i].handler;
                handler(args...);
            }
        }
        --depth_;
        Compact();
    }

    std::size_t Count() const {
        std::size_t live = 0;
        for (const auto& slot : slots_) {
            live += slot.id != 0 ? 1 : 0;
        }
        return live;
    }

private:
    struct Slot {
        Id id;
        std::function<void(Args...)> handler;
    };

    void Compact() {
        if (depth_ == 0) {
            std::erase_if(slots_, [](const Slot& s) { return s.id == 0; });
        }
    }

    std::vector<Slot> slots_;
    Id lastId_ = 0;
    int depth_ = 0;
};

}  // namespace Engine
