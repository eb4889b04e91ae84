#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"

namespace Engine {
class TextLabel;
}

// The boot scene's synchroniser. Side by side, it loads the gameplay scene in the background with
// its activation held back and has the save keeper match the progress with the save file; once the
// progress is ready and the load has reached 0.9, the gameplay scene replaces the boot scene. A
// loading text with a row of dots shows meanwhile. The switch is GeneralRuntimeUtilities' two-step
// additive one: the gameplay scene is shown from its activation on (the boot screen is hidden
// then), and the boot scene is unloaded a little over a second later. Everything starts at creation, so the
// save keeper must be created first and the fields below authored before this object becomes active.
class ServerSyncroManager : public Engine::Component {
public:
    static constexpr float DotsInterval = 0.5f;
    static constexpr float ActivationDelay = 0.001f;

    // Authored: the loading text and the dots after it.
    Engine::TextLabel* progressMainTMP = nullptr;
    Engine::TextLabel* progressPeriodEffectTMP = nullptr;
    // Authored: the loading text by language; it must hold English and French.
    std::map<Engine::SystemLanguage, std::string> loadingGameplayTextCollection;
    // Authored: failed readings of the save file (one a frame) before the game goes on with the
    // default progress.
    int syncroAttemptLimit = 3;

    // Restarts the loading text and asks the keeper, once a frame until it succeeds or
    // syncroAttemptLimit attempts have failed; then starts the activation. Runs synchronously up to
    // its first wait, so the first attempt happens inside the call.
    void ProcessServerSyncro();

    // The gameplay scene's load, once the preloading has started it.
    const std::shared_ptr<Engine::AsyncOperation>& GameplayLoadingProgress() const {
        return gameplayLoadingProgress;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine PreLoadingGameplay();
    Engine::Routine ServerSyncro();
    Engine::Routine ActivatingGameplay();
    Engine::Routine ProgressFeedback();
    const std::string& LoadingText() const;
    void HideBootScreen();

    Engine::CoroutineHandle progressFeedbackRoutine;
    Engine::CoroutineHandle preLoadingGameplayRoutine;
    Engine::CoroutineHandle activatingGameplayRoutine;
    Engine::CoroutineHandle serverSyncroRoutine;
    std::shared_ptr<Engine::AsyncOperation> gameplayLoadingProgress;
    Engine::Signal<Engine::AsyncOperation&>::Id loadingDone = 0;
};
