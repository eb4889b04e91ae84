#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/tween/Tween.hpp"
#include "game/screens/ButtonPress.hpp"

namespace Engine {
class Button;
class CanvasGroup;
class TextLabel;
class UiImage;
}  // namespace Engine
class LevelSelectionElement;
class WorldScriptable;

// One world page of the levels view: the world's name and its eight tiles and, while the world is
// not bought, the locked panel over the tiles with the price in coins, the golden coins owned
// against those the world asks for (red short of them, green once there) and the unlock button.
class LevelSelectionManager : public Engine::Component {
public:
    // Seconds the locked panel takes to fade once the world is bought.
    static constexpr float unlockFadeSeconds = 0.5f;

    // Authored.
    Engine::Weak<Engine::TextLabel> worldName;
    Engine::Weak<Engine::CanvasGroup> lockedCanvasGroup;
    Engine::Weak<Engine::UiImage> interactionBlockerImage;
    Engine::Weak<Engine::Button> unlockLevelHitbox;
    Engine::Weak<Engine::Button> unlockLevelWithVideoHitbox;
    Engine::Weak<Engine::CanvasGroup> unlockLevelWithVideoCanvasGroup;
    Engine::Weak<Engine::CanvasGroup> coinsToPayCanvasGroup;
    Engine::Weak<Engine::TextLabel> coinsToPayValue;
    Engine::Weak<Engine::CanvasGroup> collectiblesToOwnCanvasGroup;
    Engine::Weak<Engine::TextLabel> collectiblesToOwnValue;
    std::vector<LevelSelectionElement*> levelSelectionElementCollection;
    // Authored: the video-unlock button grants the world on its press (a rewarded video's reward,
    // with no video on the desktop); off, the button does nothing.
    bool videoUnlocksWorld = false;

    // Set by Initialize.
    int groupIndex = 0;
    const WorldScriptable* worldScriptable = nullptr;

    // Fills the page for Story world `index` from the saved progress (world may be null: the tiles
    // then say so in the log).
    void Initialize(const WorldScriptable* world, int index);
    // Shows the locked panel while the world is not bought, with the video unlock only when the
    // player holds more than its thresholds of both the golden coins and the coins asked.
    void UpdateLockedView();
    // A blocked page catches the presses meant for its tiles (a page scrolled away).
    void SetBlocked(bool blocked);

    // The unlock button: buys the world when the golden coins owned (counted now) reach the
    // requirement and the coins reach the price, else plays "UI Purchase Failed". The coins are
    // read at the press, so they never go below 0; a world already bought is not charged again.
    void PurchaseWorld();
    // Marks the world bought (an expert world also the expert levels reached), plays "Game Victory
    // Jingle", sends "Level Unlocked" and fades the locked panel out; once faded it lets the tiles
    // be pressed.
    void UnlockWorld();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool Bought() const;

    ButtonPress purchasePress_;
    ButtonPress videoPress_;
    Engine::Tween fade_;
};
