#pragma once

#include "engine/core/Object.hpp"
#include "game/model/CharacterAcquisitionType.hpp"
#include "game/screens/PressableButton.hpp"

namespace Engine {
class TextLabel;
class View;
}  // namespace Engine

// The reward panel of the characters view: shown while a locked character of its kind is on
// display. On the desktop there is no video: the press grants the character at once, with no coin
// change (ExecuteSuccessBuy).
class AdLockedButtonManager : public PressableButton {
public:
    // Authored.
    Engine::Weak<Engine::View> view;
    Engine::Weak<Engine::TextLabel> value;
    CharacterAcquisitionType panelType = CharacterAcquisitionType::ByAdVideoSeen;

    void AnswerToCharacterSelected();
    void ExecuteSuccessBuy();
    void OnPress() override { ExecuteSuccessBuy(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool Offers() const;
};
