/*
 * Pulses a hand image by looping a scale tween, built paused in Start and kept for reuse. The
 * view's showStarted signal reveals the hand if the game state says the player came from the
 * tutorial with the offered character selected; hideFinished hides it again. Visibility is the
 * image's alpha, so the object itself stays active and connected.
 */
#include "game/screens/TutorialCharactersHandManager.hpp"

#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

namespace {

// The character the offer's characters button puts on display.
constexpr int OfferedCharacter = 1;

}  // namespace

void TutorialCharactersHandManager::Start() {
    // Read before the tween is built from it: a scale of 2 with a multiplier of 1.1 pulses towards
    // 2.2. HideHand puts this value back.
    defaultScale = transform().localScale();
    // Menus animate on real time, as the views do.
    animationTween = Engine::TransformTweens::Scale(transform(), defaultScale * scaleMultiplier, loopDuration)
                         .SetLoops(-1, loopType)
                         .SetEase(easeType)
                         .SetDelay(startingDelay)
                         .SetAutoKill(false)
                         .SetUpdate(true)
                         .Pause();
    if (Engine::View* shown = view.get()) {
        showConnection_ = shown->showStarted.Connect([this] { AnswerToViewShowing(); });
        hideConnection_ = shown->hideFinished.Connect([this] { HideHand(); });
        connected_ = true;
    }
    // Hidden from the outset, whether or not there is a view to connect to.
    HideHand();
}

void TutorialCharactersHandManager::OnDestroy() {
    animationTween.Kill();
    // Without a view in Start the connection ids were never assigned, so there is nothing to
    // disconnect.
    if (connected_) {
        if (Engine::View* shown = view.get()) {
            shown->showStarted.Disconnect(showConnection_);
            shown->hideFinished.Disconnect(hideConnection_);
        }
        connected_ = false;
    }
}

void TutorialCharactersHandManager::AnswerToViewShowing() {
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state != nullptr && state->onCharactersFromTutorial &&
        state->currentOnUiSelectedCharacter == OfferedCharacter) {
        ShowHand();
    }
}

void TutorialCharactersHandManager::ShowHand() {
    if (Engine::UiImage* hand = image.get()) {
        hand->color.a = 1.0f;
    }
    animationTween.Restart();
}

void TutorialCharactersHandManager::HideHand() {
    if (Engine::UiImage* hand = image.get()) {
        hand->color.a = 0.0f;
    }
    animationTween.Rewind();
    transform().SetLocalScale(defaultScale);
}

// All three must hold: an image, a visible alpha and a running tween.
bool TutorialCharactersHandManager::handShown() const {
    const Engine::UiImage* hand = image.get();
    return hand != nullptr && hand->color.a > 0.0f && animationTween.IsPlaying();
}
