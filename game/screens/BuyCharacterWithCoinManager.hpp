#pragma once

#include "engine/core/Object.hpp"
#include "game/model/CharacterAcquisitionType.hpp"
#include "game/screens/PressableButton.hpp"

namespace Engine {
class TextLabel;
class View;
}  // namespace Engine

// The coin purchase panel of the characters view: shown with the price while a locked character
// of its kind is on display. The press buys the character when the coins are there at the press
// (they may have changed since the panel opened); without them it plays "UI Purchase Failed", so
// the coins never go negative.
class BuyCharacterWithCoinManager : public PressableButton {
public:
    // Authored.
    Engine::Weak<Engine::View> view;
    Engine::Weak<Engine::TextLabel> value;
    CharacterAcquisitionType panelType = CharacterAcquisitionType::ByCoin;

    // "Character Selected" and "Free Coin Video Seen": shows the panel for the character on
    // display, or hides it at once.
    void AnswerToCharacterSelected();
    void OnPress() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The displayed character when it is one this panel sells, or -1.
    int OfferedCharacter() const;
};
