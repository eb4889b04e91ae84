/*
 * Finds a game event's names through one shared search of GameEventTable. For a number without an
 * entry, ToMemberName still gives printable text, while ToBusName throws.
 */
#include "game/model/GameEvent.hpp"

#include <string>

#include "engine/core/Exceptions.hpp"

namespace {

const GameEventEntry* Find(GameEvent gameEvent) {
    // The numbers have gaps, so they cannot serve as indexes: number 5 sits at index 4.
    for (const GameEventEntry& entry : GameEventTable) {
        if (entry.gameEvent == gameEvent) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

const char* ToMemberName(GameEvent gameEvent) {
    const GameEventEntry* entry = Find(gameEvent);
    // Expanded from a literal, so the view ends in a terminating zero.
    return entry != nullptr ? entry->memberName.data() : "Unknown";
}

std::string_view ToBusName(GameEvent gameEvent) {
    const GameEventEntry* entry = Find(gameEvent);
    if (entry == nullptr) {
        throw Engine::ArgumentOutOfRangeException("gameEvent",
                                                  std::to_string(static_cast<std::int32_t>(gameEvent)));
    }
    return entry->busName;
}
