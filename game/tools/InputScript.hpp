#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/InputAction.hpp"

// Scripted input: one action a line, "<frame> tap", "<frame> press <UI element name>" (a page of a
// page-snapping scroll view is scrolled to: "press WorldPage 2") or
// "<frame> key <action>", the action one of KeyNames (submit, back, pause, up, down, left,
// right: what Enter, Escape, P and the arrows give in a window); blank lines and lines starting
// with '#' are skipped. Apply(frame) pushes the actions of that frame before it is stepped.
class InputScript {
public:
    struct Action {
        std::int64_t frame;
        enum class Kind { Tap, Press, Key } kind;
        std::string element;
        Engine::InputAction key = Engine::InputAction::Submit;
    };

    struct KeyName {
        const char* name;
        Engine::InputAction action;
    };
    static constexpr KeyName KeyNames[] = {
        {"submit", Engine::InputAction::Submit},       {"back", Engine::InputAction::Back},
        {"pause", Engine::InputAction::Pause},         {"up", Engine::InputAction::NavigateUp},
        {"down", Engine::InputAction::NavigateDown},   {"left", Engine::InputAction::NavigateLeft},
        {"right", Engine::InputAction::NavigateRight},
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
