/*
 * Turns script text into a list of actions ordered by frame, then plays it back through a cursor
 * that only moves forward. Parse checks every line up front and throws at the first bad one, so no
 * partly read script is returned. Apply hands the due actions to the engine's input and has to be
 * called with rising frame numbers.
 */
#include "game/tools/InputScript.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/UiInput.hpp"

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Load reads in binary mode, so lines ending in CR LF arrive with the CR still on them.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::int64_t frame = -1;
        std::string verb;
        const auto fail = [&](const std::string& why) {
            throw std::invalid_argument(sourceName + ":" + std::to_string(number) + ": " + why + ": '" +
                                        line + "'");
        };
        // Reading stops at the first character that is not part of the number: "12x tap" gives
        // frame 12 and the action "x", which is refused below.
        if (!(words >> frame) || frame < 1) {
            fail("a line starts with a frame number, 1 or more");
        }
        if (!(words >> verb)) {
            fail("the frame number is followed by an action (tap, press or key)");
        }
        Action action{frame, Action::Kind::Tap, {}};
        if (verb == "key") {
            std::string name;
            // With no name given this stays empty, matches no key and ends in the error listing
            // the known ones.
            words >> name;
            const auto* found = std::find_if(std::begin(KeyNames), std::end(KeyNames),
                                             [&](const KeyName& key) { return name == key.name; });
            if (found == std::end(KeyNames)) {
                std::string known;
                for (const KeyName& key : KeyNames) {
                    known.append(known.empty() ? "" : ", ").append(key.name);
                }
                fail("key names one of " + known);
            }
            if (std::string rest; words >> rest) {
                fail("key takes one name");
            }
            action.kind = Action::Kind::Key;
            action.key = found->action;
        } else if (verb == "press") {
            // Takes the rest of the line, so names may hold spaces: "30 press WorldPage 2" presses
            // "WorldPage 2". Trailing blanks count as part of the name.
            std::getline(words >> std::ws, action.element);
            if (action.element.empty()) {
                fail("press names the UI element to press");
            }
            action.kind = Action::Kind::Press;
        } else if (verb != "tap") {
            fail("unknown action '" + verb + "' (tap, press or key)");
        } else if (std::string rest; words >> rest) {
            fail("tap takes nothing more");
        }
        // Equal frames pass and keep their file order: 10, 10, 12 is accepted, 10 then 9 is not.
        // Apply relies on this order to stop at the first later action.
        if (!script.actions_.empty() && frame < script.actions_.back().frame) {
            fail("frames go in increasing order");
        }
        script.actions_.push_back(std::move(action));
    }
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::invalid_argument("cannot read the script " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

void InputScript::Apply(std::int64_t frame) {
    while (next_ < actions_.size() && actions_[next_].frame <= frame) {
        // The cursor moves on before the action runs, so a press that finds nothing is not tried
        // again.
        const Action& action = actions_[next_++];
        // Actions of frames that were jumped over are dropped, not played late: with actions at 5
        // and 8, Apply(4) followed by Apply(8) pushes only the one at 8.
        if (action.frame < frame) {
            continue;
        }
        if (action.kind == Action::Kind::Tap) {
            Engine::Input::PushTap();
        } else if (action.kind == Action::Kind::Key) {
            Engine::Input::PushAction(action.key);
        } else if (!Engine::UiInput::Press(action.element)) {
            // The run goes on, as a player's tap on nothing would; the log says which line missed.
            Engine::Log::Warning("press " + action.element +
                                 ": there is no visible, interactable UI element of that name to press");
        }
    }
}
