/*
 * Builds three screen texts in code and drives them from match events and a per-frame poll. Awake
 * creates the labels and starts hidden, Start fills in the localised words, and the start and end
 * events switch the whole line through SetShown. While shown, Update calls Refresh, which compares
 * the live numbers with those last written, and runs down the timer that fades the perfect-landing
 * text.
 */
#include "game/screens/MatchHud.hpp"

#include <charconv>
#include <exception>

#include "engine/core/GameObject.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/ScreenTexts.hpp"
#include "game/screens/TextKeys.hpp"

namespace {

const Engine::Color ScoreColor{1.0f, 1.0f, 1.0f};
const Engine::Color CoinColor{1.0f, 0.86f, 0.3f};
const Engine::Color PerfectColor{1.0f, 0.95f, 0.55f};

// The keyed text in the saved language, or the fallback when the table cannot give it.
std::string TextOr(const char* key, const char* fallback) {
    // Any of these can be absent, and the look-up itself throws for a text it lacks; both cases
    // end in the fallback.
    const SensibleDataOnClientSettings* gameState = GameplaySceneManager::sensibleDataOnClientSettings();
    const auto& progress = SensibleDataBaseClass::instanceData();
    if (gameState == nullptr || gameState->languageSettings == nullptr || !progress) {
        return fallback;
    }
    try {
        return gameState->languageSettings->Text(key, progress->General()->systemLanguage);
    } catch (const std::exception&) {
        return fallback;
    }
}

void SetNumber(Engine::TextLabel& label, int value) {
    // The longest 32-bit int, -2147483648, takes 11 characters, so the conversion cannot run out
    // of room. No terminator is written, hence the view with an explicit length.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    label.SetText(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace

void MatchHud::Awake() {
    score_ = &ScreenTexts::Create("Score", transform(), {{0.5f, 0.9f}, 96.0f, ScoreColor});
    coins_ = &ScreenTexts::Create("Coins", transform(), {{0.5f, 0.835f}, 36.0f, CoinColor});
    // Kept as its ScreenLabel, since colour and enabled state are what change during play; Start
    // fetches the TextLabel beside it for the one text it ever gets.
    perfect_ = ScreenTexts::Create("Perfect", transform(), {{0.5f, 0.7f}, 60.0f, PerfectColor})
                   .gameObject()
                   .GetComponent<Engine::ScreenLabel>();
    ListenTo<&MatchHud::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    // Game over hides the line, so a successful resurrection has to bring it back just as a match
    // start does.
    ListenTo<&MatchHud::AnswerToMatchStarted>(GameEvent::PlayerResurrectSuccess, this);
    ListenTo<&MatchHud::AnswerToMatchOver>(GameEvent::GameoverViewOpened, this);
    ListenTo<&MatchHud::AnswerToMatchOver>(GameEvent::LevelEndViewOpened, this);
    ListenTo<&MatchHud::AnswerToMatchOver>(GameEvent::MatchExit, this);
    ListenTo<&MatchHud::AnswerToPerfectLanding>(GameEvent::PerfectLanding, this);
    // Has to come after the three labels are created, because SetShown dereferences them all.
    SetShown(false);
    EnableUpdate();
}

void MatchHud::Start() {
    coinsPrefix_ = TextOr(TextKeys::Coins, "Coins");
    coinsPrefix_ += ' ';
    perfect_->gameObject().GetComponent<Engine::TextLabel>()->SetText(TextOr(TextKeys::Perfect, "Perfect!"));
    // Room for the prefix and any int, so Refresh can rewrite the string without allocating.
    coinsText_.reserve(coinsPrefix_.size() + 16);
}

void MatchHud::OnDestroy() {
    StopListeningTo<&MatchHud::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    StopListeningTo<&MatchHud::AnswerToMatchStarted>(GameEvent::PlayerResurrectSuccess, this);
    StopListeningTo<&MatchHud::AnswerToMatchOver>(GameEvent::GameoverViewOpened, this);
    StopListeningTo<&MatchHud::AnswerToMatchOver>(GameEvent::LevelEndViewOpened, this);
    StopListeningTo<&MatchHud::AnswerToMatchOver>(GameEvent::MatchExit, this);
    StopListeningTo<&MatchHud::AnswerToPerfectLanding>(GameEvent::PerfectLanding, this);
}

void MatchHud::Update() {
    if (!shown_) {
        return;
    }
    Refresh();
    if (perfectLeft_ > 0.0f) {
        perfectLeft_ -= Engine::Time::deltaTime();
        // Full until half the time is left, then linear: 0.9 s left gives 2, clamped to 1; 0.45 s
        // gives 1; 0.225 s gives 0.5.
        perfect_->color.a = Engine::Mathf::Clamp01(2.0f * perfectLeft_ / PerfectShowSeconds);
        if (perfectLeft_ <= 0.0f) {
            perfect_->SetEnabled(false);
        }
    }
}

void MatchHud::AnswerToMatchStarted() {
    SetShown(true);
    // Writes current numbers at once instead of showing the old ones until the next Update.
    Refresh();
}

void MatchHud::AnswerToMatchOver() {
    SetShown(false);
}

// A further perfect landing during the fade starts the time over, so the alpha lowered by Update
// must be put back to 1. While the line is hidden the text stays off.
void MatchHud::AnswerToPerfectLanding() {
    perfectLeft_ = PerfectShowSeconds;
    perfect_->color.a = 1.0f;
    perfect_->SetEnabled(shown_);
}

// Showing leaves the perfect-landing text alone, as only a landing turns it on; hiding also clears
// its timer, so a half-faded text does not carry on in the next match.
void MatchHud::SetShown(bool shown) {
    shown_ = shown;
    score_->gameObject().GetComponent<Engine::ScreenLabel>()->SetEnabled(shown);
    coins_->gameObject().GetComponent<Engine::ScreenLabel>()->SetEnabled(shown);
    if (!shown) {
        perfect_->SetEnabled(false);
        perfectLeft_ = 0.0f;
    }
}

void MatchHud::Refresh() {
    const SensibleDataOnClientSettings* gameState = GameplaySceneManager::sensibleDataOnClientSettings();
    const auto& progress = SensibleDataBaseClass::instanceData();
    if (gameState == nullptr || !progress) {
        return;
    }
    // The last written value starts at -1, so a first score of 0 still counts as a change and gets
    // written.
    if (gameState->pillarReached != shownScore_) {
        shownScore_ = gameState->pillarReached;
        SetNumber(*score_, shownScore_);
    }
    const int coins = progress->General()->currentCoins;
    if (coins != shownCoins_) {
        shownCoins_ = coins;
        char digits[16];
        const auto result = std::to_chars(digits, digits + sizeof digits, coins);
        // Assigning and appending reuse the reserved buffer: prefix "Coins " and 25 give "Coins
        // 25".
        coinsText_.assign(coinsPrefix_);
        coinsText_.append(digits, result.ptr);
        coins_->SetText(coinsText_);
    }
}
