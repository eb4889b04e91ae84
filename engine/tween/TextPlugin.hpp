#pragma once

#include <string>
#include <string_view>

#include "engine/tween/TweenTypes.hpp"

namespace Engine {

class TweenRandom;

struct TextOptions {
    // Tags like <color=#ff0000> are copied whole and take no room in the length.
    bool richText = true;
    ScrambleMode scramble = ScrambleMode::None;
    // The characters of ScrambleMode::Custom (single-byte characters).
    std::string_view customCharacters;
};

// Writes a text growing towards the end text: round(endLength x eased) visible characters of the
// end text, followed either by random characters up to the end length (scramble) or by what is
// left of the start text. A relative tween writes the start text followed by the growing end.
class TextPlugin {
public:
    using Value = std::string;
    using EndValue = std::string;

    // `builtInSet` holds the shuffled characters of the built-in scramble modes.
    void Configure(const TextOptions& options, TweenRandom& random, std::string_view builtInSet);
    void SetEnd(const std::string& end);
    void SetStart(const std::string& start);
    void SetSnapping(bool /*no numbers*/) {}

    void Startup(const std::string& current, bool relative);
    void Recompute() {}

    template <class Get, class Set>
    void Write(float eased, int /*cycles*/, const Get& /*get*/, const Set& set) {
        Compose(eased);
        set(output_);
    }

    void Reset();

private:
    void Compose(float eased);
    void AppendScrambled(int count);

    std::string start_;
    std::string end_;
    std::string output_;
    std::string customSet_;
    std::string_view characters_;
    TweenRandom* random_ = nullptr;
    int startLength_ = 0;
    int endLength_ = 0;
    int lastOffset_ = -1;
    bool richText_ = true;
    bool relative_ = false;
    ScrambleMode scramble_ = ScrambleMode::None;
};

}  // namespace Engine
