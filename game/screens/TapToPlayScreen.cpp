/*
 * Runs a five-state screen whose texts are made once in Awake and switched by Show, the one place
 * where the state changes. Match events and the player's input both lead there. Update reads the
 * input and holds a tap or Submit in actPending_ for a frame, then Act resumes the match or asks
 * the game state for a level load. Asking for a load does not change the state: the screen waits
 * for MatchStarted to become Playing. Times are unscaled.
 */
#include "game/screens/TapToPlayScreen.hpp"

#include <exception>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/screens/ScreenTexts.hpp"
#include "game/screens/TextKeys.hpp"

namespace {

const Engine::Color TitleColor{1.0f, 1.0f, 1.0f};
const Engine::Color HeadlineColor{1.0f, 0.9f, 0.45f};
const Engine::Color LineColor{1.0f, 1.0f, 1.0f, 0.92f};

// Can be null, so the callers here check the result before using it.
SensibleDataOnClientSettings* GameState() {
    return GameplaySceneManager::sensibleDataOnClientSettings();
}

}  // namespace

void TapToPlayScreen::Awake() {
    Engine::Transform& root = transform();
    title_ =
        &ScreenTexts::Create("Title", root, {{0.5f, 0.74f}, 88.0f, TitleColor}, "Pillar Hop").gameObject();
    // The world and level lines start without text; RefreshLevelLine fills them when Show turns
    // them on.
    world_ = &ScreenTexts::Create("World", root, {{0.5f, 0.655f}, 40.0f, LineColor});
    level_ = &ScreenTexts::Create("Level", root, {{0.5f, 0.61f}, 36.0f, LineColor});
    paused_ =
        &ScreenTexts::CreateLocalised("Paused", root, {{0.5f, 0.7f}, 80.0f, HeadlineColor}, TextKeys::Paused);
    gameOver_ = &ScreenTexts::CreateLocalised("Game Over", root, {{0.5f, 0.7f}, 80.0f, HeadlineColor},
                                              TextKeys::GameOver);
    levelComplete_ = &ScreenTexts::CreateLocalised(
        "Level Complete", root, {{0.5f, 0.7f}, 72.0f, HeadlineColor}, TextKeys::LevelComplete);
    prompt_ =
        &ScreenTexts::CreateLocalised("Prompt", root, {{0.5f, 0.3f}, 52.0f, TitleColor}, TextKeys::TapToPlay);
    quitPrompt_ = &ScreenTexts::CreateLocalised("Quit Prompt", root, {{0.5f, 0.22f}, 28.0f, HeadlineColor},
                                                TextKeys::QuitPrompt);
    // Each listener added here has its matching removal in OnDestroy; keep the two lists in step.
    ListenTo<&TapToPlayScreen::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    ListenTo<&TapToPlayScreen::AnswerToGameover>(GameEvent::GameoverViewOpened, this);
    ListenTo<&TapToPlayScreen::AnswerToLevelEnd>(GameEvent::LevelEndViewOpened, this);
    EnableUpdate();
}

void TapToPlayScreen::Start() {
    // Passes state_ rather than Menu, so a state set by an event between Awake and Start is kept.
    Show(state_);
    // Show does not touch the quit prompt. Update sets it each frame from quitConfirmation_.
    quitPrompt_->SetActive(false);
}

void TapToPlayScreen::OnDestroy() {
    StopListeningTo<&TapToPlayScreen::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    StopListeningTo<&TapToPlayScreen::AnswerToGameover>(GameEvent::GameoverViewOpened, this);
    StopListeningTo<&TapToPlayScreen::AnswerToLevelEnd>(GameEvent::LevelEndViewOpened, this);
}

void TapToPlayScreen::Update() {
    const float now = Engine::Time::unscaledTime();
    // Back is tested first, so when it is pressed in the same frame as Pause, only Back counts.
    if (Engine::Input::GetActionDown(Engine::InputAction::Back)) {
        AnswerToBack(now);
    } else if (Engine::Input::GetActionDown(Engine::InputAction::Pause)) {
        if (state_ == State::Playing) {
            Pause();
        } else if (state_ == State::Paused) {
            // The flag is read just below, so this resumes in the same frame, and it skips the
            // acceptTapsAt_ wait that a tap has to pass.
            actPending_ = true;
        }
    }
    // Tested before new taps are read: a tap sets the flag in the other branch, so Act runs in the
    // next Update. Moving the tap check above this would let one press both start a match and
    // count as a jump in it.
    if (actPending_) {
        actPending_ = false;
        Act();
    } else if (state_ != State::Playing &&
               (Engine::Input::GetPointerDown() ||
                Engine::Input::GetActionDown(Engine::InputAction::Submit)) &&
               now >= acceptTapsAt_) {
        actPending_ = true;
    }
    quitPrompt_->SetActive(quitConfirmation_.asking(now));
}

void TapToPlayScreen::AnswerToBack(float now) {
    // In a match Back pauses, and saves as losing the focus does; anywhere else it asks before
    // quitting, and the quit saves as closing the window does.
    if (state_ == State::Playing && Pause()) {
        // Without a keeper the match is still paused, just not saved.
        if (FirebaseSensibleDataKeeper::HasInstance()) {
            FirebaseSensibleDataKeeper::Instance().SaveData();
        }
        return;
    }
    if (quitConfirmation_.Back(now)) {
        Engine::Application::Quit();
    }
}

void TapToPlayScreen::OnApplicationPause(bool paused) {
    // Only the pausing half is answered: coming back leaves the match paused until the player
    // resumes it.
    if (paused) {
        Pause();
    }
}

void TapToPlayScreen::OnApplicationFocus(bool focused) {
    // Losing focus and being paused may come together. The second call finds the state already
    // Paused and returns false, so MatchPaused goes out once.
    if (!focused) {
        Pause();
    }
}

void TapToPlayScreen::AnswerToMatchStarted() {
    Show(State::Playing);
}

void TapToPlayScreen::AnswerToGameover() {
    Show(State::GameOver);
}

void TapToPlayScreen::AnswerToLevelEnd() {
    Show(State::LevelEnd);
}

bool TapToPlayScreen::Pause() {
    const SensibleDataOnClientSettings* gameState = GameState();
    if (state_ != State::Playing || gameState == nullptr || !gameState->isPlayerAlive) {
        return false;
    }
    SendGameEvent(GameEvent::MatchPaused);
    Show(State::Paused);
    return true;
}

void TapToPlayScreen::Act() {
    SensibleDataOnClientSettings* gameState = GameState();
    if (gameState == nullptr) {
        return;
    }
    // Acting withdraws a quit question in progress, so an earlier Back no longer counts towards
    // quitting.
    quitConfirmation_.Cancel();
    switch (state_) {
        case State::Paused:
            // The state is Playing before MatchResumed is sent, so a listener that reads it does
            // not find Paused.
            Show(State::Playing);
            SendGameEvent(GameEvent::MatchResumed);
            return;
        case State::LevelEnd:
            // Only a story game checks for a level increase, and it does so before the load is
            // requested, so that the load comes after any increase.
            if (SensibleDataBaseClass::instanceData()->General()->currentGameType == GameType::Story) {
                gameState->CheckForLevelIncrease();
            }
            gameState->SetPreEventLaunchConditions(GameEvent::LevelLoad);
            return;
        case State::Menu:
        case State::GameOver:
            gameState->SetPreEventLaunchConditions(GameEvent::LevelLoad);
            return;
        // Reached when a match has started between the tap and this frame; the tap is then spent
        // without effect.
        case State::Playing:
            return;
    }
}

void TapToPlayScreen::Show(State state) {
    state_ = state;
    // A game over shown at 10.0 seconds takes no tap before 10.6, while the menu takes one at
    // once. The hold applies to the paused screen too.
    acceptTapsAt_ = Engine::Time::unscaledTime() + (state == State::Menu ? 0.0f : ResultHoldSeconds);
    title_->SetActive(state == State::Menu);
    paused_->SetActive(state == State::Paused);
    gameOver_->SetActive(state == State::GameOver);
    levelComplete_->SetActive(state == State::LevelEnd);
    prompt_->SetActive(state != State::Playing);
    const bool levelShown = state == State::Menu || state == State::GameOver;
    world_->gameObject().SetActive(levelShown);
    level_->gameObject().SetActive(levelShown);
    // Read again at each showing, so a level or language changed since the last one appears.
    if (levelShown) {
        RefreshLevelLine();
    }
}

void TapToPlayScreen::RefreshLevelLine() {
    const SensibleDataOnClientSettings* gameState = GameState();
    const auto& progress = SensibleDataBaseClass::instanceData();
    // Leaving early keeps whatever the two lines last showed.
    if (gameState == nullptr || !progress || gameState->languageSettings == nullptr) {
        return;
    }
    const SensibleDataGeneral& general = *progress->General();
    const Engine::SystemLanguage language = general.systemLanguage;
    try {
        // An endless game has no level number: its name takes the world line and the level line is
        // blanked.
        if (general.currentGameType == GameType::Endless) {
            world_->SetText(gameState->languageSettings->Text(TextKeys::Endless, language));
            level_->SetText("");
            return;
        }
        const auto world = static_cast<std::size_t>(general.currentWorld);
        // A negative world becomes a huge unsigned number in the cast, so this one test rejects
        // both ends of the range. The world line then keeps its old text, whereas a name absent in
        // the language empties it.
        if (world < gameState->worldCollection.size()) {
            const auto& names = gameState->worldCollection[world]->worldNameCollection;
            const auto name = names.find(language);
            world_->SetText(name != names.end() ? name->second : std::string());
        }
        // Levels are counted from zero, so a currentLevel of 4 is shown as 5 after the level word.
        level_->SetText(gameState->languageSettings->Text(TextKeys::Level, language) + " " +
                        std::to_string(general.currentLevel + 1));
    } catch (const std::exception&) {
        // If a text lookup throws, the level line falls back to the bare global level number,
        // which needs no table.
        level_->SetText(std::to_string(gameState->GetCurrentGlobalLevel()));
    }
}
