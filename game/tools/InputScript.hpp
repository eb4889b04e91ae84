#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Scripted input: one action a line, "<frame> tap" or "<frame> press <UI element name>"; blank
// lines and lines starting with '#' are skipped. Apply(frame) pushes the actions of that frame
// before it is stepped.
class InputScript {
public:
    struct Action {
        std::int64_t frame;
        enum class Kind { Tap, Press } kind;
        std::string element;
    };

    // Throws std::invalid_argument naming the line that is wrong.
    static InputScript Parse(const std::string& text, const std::string& sourceName = "script");
    static InputScript Load(const std::filesystem::path& file);

    void Apply(std::int64_t frame);
    const std::vector<Action>& actions() const { return actions_; }

private:
    std::vector<Action> actions_;
    std::size_t next_ = 0;
};
