#pragma once

#include <string_view>

namespace Engine {
class TextLabel;
}

// Writes "<prefix><number>" into a label without building a string: the screens change their
// numbers every landing, and a label assigns in place.
class NumberText {
public:
    static void Set(Engine::TextLabel& label, std::string_view prefix, int value);
};
