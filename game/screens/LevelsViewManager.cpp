/*
 * Fills the Story level pages from the saved progress and keeps blocking and arrows in step with
 * the scroll view. Start hooks two signals: a show of the view runs RebuildPages and a page change
 * runs UnblockOnly, which RebuildPages also calls itself. RefreshDerivedProgress supplies the
 * world list those rebuilds read, so Start runs it once and the account-switch event runs it
 * again. Page index, world index and horizontal position go together throughout.
 */
#include "game/screens/LevelsViewManager.hpp"

#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/LevelSelectionManager.hpp"

namespace {

// The saved world records of the expert worlds.
constexpr std::size_t firstExpertWorld = 10;
// Inclusive: the scan covers indices 10, 11 and 12, cut short when the save holds fewer worlds.
constexpr std::size_t lastExpertWorld = 12;

// A missing map, or a challenge with no entry in it, counts as not completed, so the callers then
// work the derived value out.
bool Completed(const SensibleData& progress, ChallengeType challenge) {
    const auto& challenges = progress.ChallengeCollection();
    if (!challenges) {
        return false;
    }
    const auto found = challenges->find(challenge);
    return found != challenges->end() && found->second;
}

}  // namespace

void LevelsViewManager::Start() {
    if (Engine::View* shown = view.get()) {
        showConnection_ = shown->showStarted.Connect([this] { RebuildPages(); });
    }
    if (Engine::PageScrollView* pages = pageScrollView.get()) {
        pageConnection_ = pages->pageChanged.Connect([this](int page) { UnblockOnly(page); });
    }
    // OnDestroy disconnects only when this is set, so ids that were never assigned are not handed
    // to the signals.
    connected_ = true;
    pageArrows_.Connect(pageScrollView, nextPageHitbox.get(), previousPageHitbox.get());
    ListenTo<&LevelsViewManager::RefreshDerivedProgress>(GameEvent::SwitchAccountCompleted, this);
    RefreshDerivedProgress();
}

void LevelsViewManager::OnDestroy() {
    StopListeningTo<&LevelsViewManager::RefreshDerivedProgress>(GameEvent::SwitchAccountCompleted, this);
    if (connected_) {
        if (Engine::View* shown = view.get()) {
            shown->showStarted.Disconnect(showConnection_);
        }
        if (Engine::PageScrollView* pages = pageScrollView.get()) {
            pages->pageChanged.Disconnect(pageConnection_);
        }
        connected_ = false;
    }
}

// Needs live saved progress, which is dereferenced unchecked; a missing game state only leaves the
// earlier world list in place.
void LevelsViewManager::RefreshDerivedProgress() {
    if (const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings()) {
        wordCollectionReference = state->worldCollection;
    }
    SensibleData& progress = *SensibleDataBaseClass::instanceData();
    SensibleDataGeneral& general = *progress.General();
    const WorldRecordList& worlds = *progress.WorldCollection();
    // The flag is only ever raised here: with no expert world bought it keeps its saved value.
    if (!Completed(progress, ChallengeType::ReachExpertLevels)) {
        for (std::size_t w = firstExpertWorld; w <= lastExpertWorld && w < worlds.size(); ++w) {
            if (worlds[w]->Bought()) {
                general.expertLevelsReached = true;
            }
        }
    }
    if (!Completed(progress, ChallengeType::CollectAllTheGoldenCoinsInTheGame)) {
        // Summed from zero and assigned, not added, so a second run gives the same total: records
        // 3 and 2 in one world and 1 in another give 6 each time.
        int total = 0;
        for (const auto& world : worlds) {
            for (const int record : *world->LevelCollection()) {
                total += record;
            }
        }
        general.totalLevelCoinsCollected = total;
    }
}

void LevelsViewManager::RebuildPages() {
    for (std::size_t i = 0; i < levelSelectionGroupCollection.size(); ++i) {
        LevelSelectionManager& page = *levelSelectionGroupCollection[i];
        // A page past the end of the world list still gets initialized, with a null world: with 12
        // pages and 10 worlds, pages 10 and 11 do.
        page.Initialize(i < wordCollectionReference.size() ? wordCollectionReference[i] : nullptr,
                        static_cast<int>(i));
        page.UpdateLockedView();
    }
    LayPagesOut();
    Engine::PageScrollView* pages = pageScrollView.get();
    if (pages == nullptr) {
        return;
    }
    // Done before the range check below, so blocking and arrows are right even when no jump to
    // another page follows.
    UnblockOnly(pages->currentPage());
    const SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    const int wanted = state != nullptr ? state->currentLevelsPageToShow : 0;
    // An index outside the scroll view's pages leaves the view on the page it already had.
    if (wanted < 0 || wanted >= pages->pageCount()) {
        return;
    }
    // The view opens on the page at once rather than sliding there from the last one shown.
    if (Engine::RectTransform* content = pages->content.get()) {
        // Must follow the same width rule as LayPagesOut, or the content would stop between two
        // pages.
        const float width = pages->pageWidth > 0.0f
                                ? pages->pageWidth
                                : Engine::RectTransform::Of(pages->gameObject()).rect().width;
        // The content moves left by as much as the page stands to the right: page 2 at width 1080
        // sits at x 2160, so the content goes to -2160. Its height is kept.
        content->SetAnchoredPosition({-static_cast<float>(wanted) * width, content->anchoredPosition().y});
    }
    pages->GoToScreen(wanted);
}

void LevelsViewManager::UnblockOnly(int page) {
    for (std::size_t i = 0; i < levelSelectionGroupCollection.size(); ++i) {
        levelSelectionGroupCollection[i]->SetBlocked(static_cast<int>(i) != page);
    }
    pageArrows_.Show(page, static_cast<int>(levelSelectionGroupCollection.size()));
}

// Runs on every rebuild, so a changed viewport width is picked up the next time the view shows.
// Without a scroll view there is no width to go by and the pages stay where they are.
void LevelsViewManager::LayPagesOut() {
    Engine::PageScrollView* pages = pageScrollView.get();
    if (pages == nullptr) {
        return;
    }
    const float width = pages->pageWidth > 0.0f ? pages->pageWidth
                                                : Engine::RectTransform::Of(pages->gameObject()).rect().width;
    for (std::size_t i = 0; i < levelSelectionGroupCollection.size(); ++i) {
        Engine::RectTransform& rect =
            Engine::RectTransform::Of(levelSelectionGroupCollection[i]->gameObject());
        rect.SetAnchoredPosition({static_cast<float>(i) * width, rect.anchoredPosition().y});
    }
}
