/*
 * Keeps one text label in step with the saved coins. Awake subscribes to the events, Start builds
 * a single reusable text tween, and the coin events go through Roll, which points that tween at
 * the current amount and restarts it. An account switch skips the roll and writes the text
 * directly. Senders must store the new coins before sending their event, since the amount is read
 * from the save when the event is answered.
 */
#include "game/screens/CoinCounterUiManager.hpp"

#include <charconv>

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"

namespace {

constexpr float creationRollTime = 0.5f;

}  // namespace

void CoinCounterUiManager::Awake() {
    coinsText_.reserve(16);
    ListenTo<&CoinCounterUiManager::AnswerToSwitchAccountCompleted>(GameEvent::SwitchAccountCompleted, this);
    ListenTo<&CoinCounterUiManager::AnswerToCollectibleTaken>(GameEvent::CollectibleTaken, this);
    ListenTo<&CoinCounterUiManager::AnswerToPerfectLanding>(GameEvent::PerfectLanding3, this);
    ListenTo<&CoinCounterUiManager::AnswerToLevelUnlocked>(GameEvent::LevelUnlocked, this);
    ListenTo<&CoinCounterUiManager::AnswerToCharacterUnlocked>(GameEvent::CharacterUnlocked, this);
    ListenTo<&CoinCounterUiManager::AnswerToEndLevelBonusCoinGained>(GameEvent::EndLevelBonusCoinGained,
                                                                     this);
    ListenTo<&CoinCounterUiManager::AnswerToFreeCoinVideoSeen>(GameEvent::FreeCoinVideoSeen, this);
}

void CoinCounterUiManager::Start() {
    CoinCounterUiManager* self = this;
    Engine::TextOptions options;
    options.scramble = Engine::ScrambleMode::Numerals;
    // Auto-kill is off so that the finished tween stays alive for Roll to restart. Its two
    // functions hold this object, so OnDestroy has to kill it.
    scrambleEffect = Engine::TweenManager::Instance()
                         .ToText([self] { return self->coinValue->text(); },
                                 [self](const std::string& text) { self->coinValue->SetText(text); },
                                 CoinsText(), creationRollTime, options)
                         .SetAutoKill(false)
                         .SetTarget(*this);
    // Written directly, so the right amount stands there without waiting for a roll.
    coinValue->SetText(CoinsText());
}

void CoinCounterUiManager::OnDestroy() {
    StopListeningTo<&CoinCounterUiManager::AnswerToSwitchAccountCompleted>(GameEvent::SwitchAccountCompleted,
                                                                           this);
    StopListeningTo<&CoinCounterUiManager::AnswerToCollectibleTaken>(GameEvent::CollectibleTaken, this);
    StopListeningTo<&CoinCounterUiManager::AnswerToPerfectLanding>(GameEvent::PerfectLanding3, this);
    StopListeningTo<&CoinCounterUiManager::AnswerToLevelUnlocked>(GameEvent::LevelUnlocked, this);
    StopListeningTo<&CoinCounterUiManager::AnswerToCharacterUnlocked>(GameEvent::CharacterUnlocked, this);
    StopListeningTo<&CoinCounterUiManager::AnswerToEndLevelBonusCoinGained>(
        GameEvent::EndLevelBonusCoinGained, this);
    StopListeningTo<&CoinCounterUiManager::AnswerToFreeCoinVideoSeen>(GameEvent::FreeCoinVideoSeen, this);
    scrambleEffect.Kill();
}

const std::string& CoinCounterUiManager::CoinsText() {
    // Without loaded progress the counter shows 0.
    const auto& progress = SensibleDataBaseClass::instanceData();
    const int coins = progress ? progress->General()->currentCoins : 0;
    char digits[16];
    // Sixteen characters hold any 32-bit int, at most 11 with the sign (-2147483648), so the
    // result needs no check.
    const auto written = std::to_chars(digits, digits + sizeof digits, coins);
    coinsText_.assign(digits, written.ptr);
    // The reference is to the shared buffer: the next call overwrites it.
    return coinsText_;
}

void CoinCounterUiManager::Roll(float seconds) {
    // Before the first frame there is no tween yet: the first frame shows the coins anyway.
    if (!scrambleEffect.IsActive()) {
        return;
    }
    scrambleEffect.ChangeEndValue(CoinsText(), seconds, true).Restart();
}

void CoinCounterUiManager::AnswerToSwitchAccountCompleted() {
    // A roll still running would write over the new account's text, so it is paused first.
    scrambleEffect.Pause();
    coinValue->SetText(CoinsText());
}
