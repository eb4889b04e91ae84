/*
 * Decides when a pulsing hand points at a world's unlock. Start builds the looping tween and hides
 * the hand, then either destroys the object because enough worlds are bought, or connects to the
 * view, the pages and the unlock event. The end of the view's showing and each page change lead to
 * Evaluate, which weighs all conditions afresh. The view's hiding and an unlock lead to
 * HideWithFlag, which also ends the reason for showing the hand.
 */
#include "game/screens/TutorialLevelsHandManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"

void TutorialLevelsHandManager::Start() {
    defaultScale_ = transform().localScale();
    animationTween_ =
        Engine::TransformTweens::Scale(transform(), defaultScale_ * scaleMultiplier, loopDuration)
            .SetEase(easeType)
            .SetLoops(-1, loopType)
            .SetDelay(startingDelay)
            .SetAutoKill(false)
            .SetUpdate(true);
    // Must follow the reading of defaultScale_, which it restores, and the making of the tween,
    // which it rewinds.
    HideHand();
    int bought = 0;
    for (const auto& world : *SensibleDataBaseClass::instanceData()->WorldCollection()) {
        bought += world->Bought() ? 1 : 0;
    }
    // With two worlds bought the hand stays in use; with three the whole object goes. Returning
    // here leaves listening_ and connected_ false, so OnDestroy only kills the tween.
    if (bought >= worldsBoughtWithoutHand) {
        Engine::Destroy(gameObject());
        return;
    }
    ListenTo<&TutorialLevelsHandManager::HideWithFlag>(GameEvent::LevelUnlocked, this);
    listening_ = true;
    if (Engine::View* shownIn = view.get()) {
        showConnection_ = shownIn->showFinished.Connect([this] { Evaluate(); });
        hideConnection_ = shownIn->hideFinished.Connect([this] { HideWithFlag(); });
    }
    if (Engine::PageScrollView* pages = pageScrollView.get()) {
        pageConnection_ = pages->pageChanged.Connect([this](int) { Evaluate(); });
    }
    connected_ = true;
}

void TutorialLevelsHandManager::OnDestroy() {
    animationTween_.Kill();
    if (listening_) {
        StopListeningTo<&TutorialLevelsHandManager::HideWithFlag>(GameEvent::LevelUnlocked, this);
        listening_ = false;
    }
    if (connected_) {
        // The view and the pages are weak references and are looked up again, since either may be
        // gone by now.
        if (Engine::View* shownIn = view.get()) {
            shownIn->showFinished.Disconnect(showConnection_);
            shownIn->hideFinished.Disconnect(hideConnection_);
        }
        if (Engine::PageScrollView* pages = pageScrollView.get()) {
            pages->pageChanged.Disconnect(pageConnection_);
        }
        connected_ = false;
    }
}

void TutorialLevelsHandManager::Evaluate() {
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    const SensibleData& progress = *SensibleDataBaseClass::instanceData();
    const SensibleDataGeneral& general = *progress.General();
    const WorldRecordList& worlds = *progress.WorldCollection();
    const auto world = static_cast<std::size_t>(handWorld);
    const Engine::PageScrollView* pages = pageScrollView.get();
    // The order matters: the null and size checks come before the indexing they guard. Both
    // collections are checked because the bought record comes from one and the price from the
    // other. Having exactly the price in coins, or exactly the required collectibles, is enough.
    const bool wanted =
        state != nullptr && state->onLevelsFromPlayNextLevel && world < worlds.size() &&
        world < state->worldCollection.size() && !worlds[world]->Bought() &&
        general.currentCoins >= state->worldCollection[world]->coinsToPay &&
        general.totalLevelCoinsCollected >= state->worldCollection[world]->collectiblesToOwn &&
        pages != nullptr && pages->currentPage() == handWorld;
    if (wanted) {
        ShowHand();
    } else {
        HideHand();
    }
}

void TutorialLevelsHandManager::ShowHand() {
    if (Engine::UiImage* hand = image.get()) {
        hand->color.a = 1.0f;
    }
    animationTween_.Restart();
    shown_ = true;
}

void TutorialLevelsHandManager::HideHand() {
    if (Engine::UiImage* hand = image.get()) {
        hand->color.a = 0.0f;
    }
    animationTween_.Rewind();
    // The pulse may stop at any size, so the resting scale is set outright.
    transform().SetLocalScale(defaultScale_);
    shown_ = false;
}

void TutorialLevelsHandManager::HideWithFlag() {
    // Clearing the flag makes later Evaluate calls keep the hand hidden until something sets it
    // again.
    if (SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings()) {
        state->onLevelsFromPlayNextLevel = false;
    }
    HideHand();
}
