#pragma once

#include <string_view>

namespace Engine {

// What a bus handler receives. The name views the sender's string: it is valid for the duration
// of the call only, so a handler that keeps it copies it.
struct GameEventMessage {
    std::string_view name;
};

}  // namespace Engine
