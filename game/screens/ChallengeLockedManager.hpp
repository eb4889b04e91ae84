#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "game/model/CharacterAcquisitionType.hpp"

namespace Engine {
class TextLabel;
class View;
}  // namespace Engine

// The panel of the characters view that says which challenge locks the character on display and
// how far the player is: shown again (its animation replayed) for every character selected that
// is not owned and is acquired the panel's way, hidden at once for any other.
class ChallengeLockedManager : public Engine::Component {
public:
    // The current value's colour in the description.
    static constexpr std::string_view ValueColorTag = "<color=#FCDB57>";

    // Authored.
    Engine::View* view = nullptr;
    Engine::TextLabel* description = nullptr;
    CharacterAcquisitionType panelType = CharacterAcquisitionType::ByChallenge;

    // The authored description with, in this order, every "[Y]" replaced by the threshold, every
    // "[EL]" by a line break and every "[X]" by the current value in the golden colour. Writes into
    // `out`, which keeps its room from one description to the next.
    static void BuildDescription(std::string_view authored, int valueToReach, int currentValue,
                                 std::string& out);

    void AnswerToCharacterSelected();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string text_;
};
