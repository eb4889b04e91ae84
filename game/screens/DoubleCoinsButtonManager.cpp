/*
 * Runs one offer through its life: MatchCompleted hides it, LevelEndAnimationEnded sets the factor
 * and texts and shows it, and a press pays it and hides it again. The multiplier field is the
 * shared state that says whether an offer stands; values up to 1 make a press do nothing. Payment
 * goes straight into the general progress, and the event sent afterwards tells the coin counter to
 * roll to it.
 */
#include "game/screens/DoubleCoinsButtonManager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/ui/Button.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/NumberText.hpp"
#include "game/utils/CanvasGroupExtension.hpp"
#include "game/utils/SaturatingAdd.hpp"

using VeltranUtils::Visibility;
using VeltranUtils::CanvasGroup::CanvasGroupExtension;

void DoubleCoinsButtonManager::Awake() {
    ListenTo<&DoubleCoinsButtonManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    ListenTo<&DoubleCoinsButtonManager::AnswerToLevelEndAnimationEnded>(GameEvent::LevelEndAnimationEnded,
                                                                        this);
}

void DoubleCoinsButtonManager::Start() {
    // The button is given after creation; its press is taken from the first frame.
    press_.Connect(*hitbox, [this] { AnswerToPress(); });
}

void DoubleCoinsButtonManager::OnDestroy() {
    StopListeningTo<&DoubleCoinsButtonManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    StopListeningTo<&DoubleCoinsButtonManager::AnswerToLevelEndAnimationEnded>(
        GameEvent::LevelEndAnimationEnded, this);
}

void DoubleCoinsButtonManager::AnswerToMatchCompleted() {
    CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Hidden);
}

void DoubleCoinsButtonManager::AnswerToLevelEndAnimationEnded() {
    // With nothing won there is nothing to multiply, so the group stays hidden as
    // AnswerToMatchCompleted left it.
    if (GameplaySceneManager::sensibleDataOnClientSettings()->coinsGained <= 0) {
        return;
    }
    multiplier = 0;
    switch (SensibleDataBaseClass::instanceData()->General()->currentGameType) {
        case GameType::Story:
            multiplier = 3;
            title->SetText("TRIPLE your coins!");
            break;
        case GameType::Endless:
            multiplier = 2;
            title->SetText("DOUBLE your coins!");
            break;
    }
    NumberText::Set(*multi, "X", multiplier);
    CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Visible);
}

void DoubleCoinsButtonManager::AnswerToPress() {
    // Once paid the offer is gone: a second press (or one before any offer) pays nothing.
    if (multiplier <= 1) {
        return;
    }
    // The winnings count once already, so the factor less one is added: 40 coins tripled add 80.
    // The product is taken in 64 bits, where it cannot overflow.
    const std::int64_t extra =
        std::int64_t{GameplaySceneManager::sensibleDataOnClientSettings()->coinsGained} * (multiplier - 1);
    // Capped at the largest int before the cast, which would otherwise change a bigger value.
    AddSaturating(SensibleDataBaseClass::instanceData()->General()->currentCoins,
                  static_cast<int>(std::min<std::int64_t>(extra, std::numeric_limits<int>::max())));
    // Cleared before the event, so a press arising while its listeners run cannot pay twice.
    multiplier = 0;
    SendGameEvent(GameEvent::EndLevelBonusCoinGained);
    CanvasGroupExtension::SetStatus(canvasGroup, Visibility::Hidden);
}
