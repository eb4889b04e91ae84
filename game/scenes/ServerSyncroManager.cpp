#include "game/scenes/ServerSyncroManager.hpp"

#include <cstdint>

#include <fmt/core.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/utils/GeneralRuntimeUtilities.hpp"
#include "game/utils/SceneType.hpp"

namespace {

using VeltranUtils::GeneralStatic::GeneralRuntimeUtilities;

Engine::TextLabel& Required(Engine::TextLabel* label, const char* field) {
    if (label == nullptr) {
        throw Engine::NullReferenceException(field);
    }
    return *label;
}

}  // namespace

void ServerSyncroManager::Awake() {
    preLoadingGameplayRoutine =
        Engine::Timing::RunCoroutine(PreLoadingGameplay(), Engine::Segment::EndOfFrame);
    ProcessServerSyncro();
}

void ServerSyncroManager::OnDestroy() {
    if (gameplayLoadingProgress) {
        gameplayLoadingProgress->completed.Disconnect(loadingDone);
    }
    // The routines read this component; they end with it. The gameplay scene's activation unloads
    // the boot scene, so this also stops the dots.
    Engine::Timing::KillCoroutines(serverSyncroRoutine);
    Engine::Timing::KillCoroutines(activatingGameplayRoutine);
    Engine::Timing::KillCoroutines(preLoadingGameplayRoutine);
    Engine::Timing::KillCoroutines(progressFeedbackRoutine);
}

void ServerSyncroManager::ProcessServerSyncro() {
    Engine::Timing::KillCoroutines(serverSyncroRoutine);
    serverSyncroRoutine = Engine::Timing::RunCoroutine(ServerSyncro(), Engine::Segment::Update);
}

Engine::Routine ServerSyncroManager::PreLoadingGameplay() {
    const Engine::CoroutineHandle preparing =
        GeneralRuntimeUtilities::LoadSceneWithoutSwitching(VeltranUtils::SceneType::GamePlay);
    gameplayLoadingProgress = GeneralRuntimeUtilities::preparedLoad();
    co_yield Engine::Timing::WaitUntilDone(preparing);
}

Engine::Routine ServerSyncroManager::ServerSyncro() {
    // An unreadable save file fails every attempt. Starting over at once would recurse without end
    // inside one frame, so attempts are paced one a frame, and after the last one the keeper goes on
    // with the default progress (keeping the unreadable file) so that the game still starts.
    for (int attempt = 1;; ++attempt) {
        Engine::Timing::KillCoroutines(progressFeedbackRoutine);
        progressFeedbackRoutine =
            Engine::Timing::RunCoroutine(ProgressFeedback(), Engine::Segment::SlowUpdate);
        Required(progressMainTMP, "progressMainTMP").SetText(LoadingText());

        FirebaseSensibleDataKeeper& keeper = FirebaseSensibleDataKeeper::Instance();
        if (keeper.ProcessDatabaseConnection()) {
            break;
        }
        if (attempt >= syncroAttemptLimit) {
            keeper.ContinueWithDefaultProgress();
            Engine::Log::Warning(
                fmt::format("The saved progress could not be read in {} attempts; the game goes on with the "
                            "default progress.",
                            attempt));
            break;
        }
        Engine::Log::Warning(
            fmt::format("The saved progress could not be read (attempt {} of {}); trying again.", attempt,
                        syncroAttemptLimit));
        const std::int64_t failedFrame = Engine::Time::frameCount();
        co_yield Engine::Timing::WaitUntilTrue(
            [failedFrame] { return Engine::Time::frameCount() > failedFrame; });
    }
    co_yield Engine::Timing::WaitForSeconds(ActivationDelay);
    activatingGameplayRoutine =
        Engine::Timing::RunCoroutine(ActivatingGameplay(), Engine::Segment::EndOfFrame);
}

Engine::Routine ServerSyncroManager::ActivatingGameplay() {
    if (Engine::Timing::IsRunning(preLoadingGameplayRoutine)) {
        co_yield Engine::Timing::WaitUntilDone(preLoadingGameplayRoutine);
    }
    if (!gameplayLoadingProgress) {
        throw Engine::InvalidOperationException(
            "The gameplay scene was never requested; it cannot be activated.");
    }
    const std::shared_ptr<Engine::AsyncOperation> loading = gameplayLoadingProgress;
    // The boot scene stays loaded until the switch unloads it, but it is off the screen (and out of
    // the pointer's way) from the gameplay scene's activation on, before that scene's first frame.
    loadingDone = loading->completed.Connect([this](Engine::AsyncOperation&) { HideBootScreen(); });
    GeneralRuntimeUtilities::PostLoadSceneAdditiveOptimized(VeltranUtils::SceneType::GamePlay);
    co_yield Engine::Timing::WaitUntilTrue([&loading] { return loading->isDone(); });
    Engine::Timing::KillCoroutines(progressFeedbackRoutine);
}

void ServerSyncroManager::HideBootScreen() {
    gameObject().transform().root().gameObject().SetActive(false);
}

Engine::Routine ServerSyncroManager::ProgressFeedback() {
    Engine::TextLabel& dots = Required(progressPeriodEffectTMP, "progressPeriodEffectTMP");
    // The step time is the slow-update segment's: real seconds since its previous tick.
    int counter = 0;
    dots.SetText(".");
    float timer = 0.0f;
    timer += Engine::Timing::DeltaTime();
    co_yield Engine::Timing::WaitForOneFrame;
    for (;;) {
        while (timer < DotsInterval) {
            timer += Engine::Timing::DeltaTime();
            co_yield Engine::Timing::WaitForOneFrame;
        }
        dots.SetText(dots.text() + '.');
        ++counter;
        if (counter > 2) {
            counter = 0;
            dots.SetText(".");
        }
        timer = 0.0f;
        timer += Engine::Timing::DeltaTime();
        co_yield Engine::Timing::WaitForOneFrame;
    }
}

const std::string& ServerSyncroManager::LoadingText() const {
    const Engine::SystemLanguage language =
        Engine::Platform::systemLanguage() == Engine::SystemLanguage::French
            ? Engine::SystemLanguage::French
            : Engine::SystemLanguage::English;
    const auto text = loadingGameplayTextCollection.find(language);
    if (text == loadingGameplayTextCollection.end()) {
        throw Engine::KeyNotFoundException(std::string(Engine::ToString(language)));
    }
    return text->second;
}
