/*
 * Runs one world page, from its labels and tiles to the purchase that opens it. Initialize sets
 * groupIndex and worldScriptable, which Bought, UpdateLockedView and both purchase paths depend
 * on, so it has to come first. The coin purchase and the video button both end in UnlockWorld,
 * which alone marks the world bought and fades the panel. UpdateLockedView sets the panel directly
 * from the saved state and cancels any fade in progress.
 */
#include "game/screens/LevelSelectionManager.hpp"

#include <string>

#include "engine/audio/SoundGroupPlayer.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/tween/CanvasGroupTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/screens/LevelSelectionElement.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

namespace {

using VeltranUtils::Visibility;
using VeltranUtils::CanvasGroup::CanvasGroupExtension;

SensibleData& Progress() {
    return *SensibleDataBaseClass::instanceData();
}

// Every level record of every saved world.
int OwnedCollectibles() {
    int owned = 0;
    for (const auto& world : *Progress().WorldCollection()) {
        for (const int record : *world->LevelCollection()) {
            owned += record;
        }
    }
    return owned;
}

// An empty range counts as 0 progress. A world that asks for 0 coins therefore passes the video
// check only with a threshold below 0.
float InverseLerp(float from, float to, float value) {
    return from == to ? 0.0f : Engine::Mathf::InverseLerp(from, to, value);
}

}  // namespace

// videoUnlocksWorld is read once here, so it must be set before Start; changing it later does not
// connect the button. The Bought test stops a repeated press from playing the jingle and sending
// the event again.
void LevelSelectionManager::Start() {
    if (Engine::Button* video = unlockLevelWithVideoHitbox.get(); video != nullptr && videoUnlocksWorld) {
        videoPress_.Connect(*video, [this] {
            if (!Bought()) {
                UnlockWorld();
            }
        });
    }
}

// The press handlers capture this object and the fade's completion holds a plain pointer to the
// panel, so none of them may outlive the page.
void LevelSelectionManager::OnDestroy() {
    fade_.Kill();
    purchasePress_.Disconnect();
    videoPress_.Disconnect();
}

bool LevelSelectionManager::Bought() const {
    return Progress().WorldCollection()->at(static_cast<std::size_t>(groupIndex))->Bought();
}

void LevelSelectionManager::Initialize(const WorldScriptable* world, int index) {
    // Set before anything else, since Bought below looks up the saved world by this index.
    groupIndex = index;
    worldScriptable = world;
    const SensibleDataGeneral& general = *Progress().General();
    if (Engine::TextLabel* name = worldName.get(); name != nullptr && world != nullptr) {
        const auto found = world->worldNameCollection.find(general.systemLanguage);
        // A language without a name for this world clears the label, so the name of an earlier
        // world does not stay on it.
        name->SetText(found != world->worldNameCollection.end() ? found->second : std::string());
    }
    // A bought world skips the price, the requirement and the unlock button. Within an unbought
    // one, a zero price or requirement hides its own group.
    if (world != nullptr && !Bought()) {
        if (world->coinsToPay != 0) {
            if (Engine::TextLabel* price = coinsToPayValue.get()) {
                price->SetText(std::to_string(world->coinsToPay));
            }
            CanvasGroupExtension::SetStatus(coinsToPayCanvasGroup.get(), Visibility::Visible);
        } else {
            CanvasGroupExtension::SetStatus(coinsToPayCanvasGroup.get(), Visibility::Hidden);
        }
        if (world->collectiblesToOwn != 0) {
            if (Engine::TextLabel* owned = collectiblesToOwnValue.get()) {
                const int total = general.totalLevelCoinsCollected;
                // With 12 coins owned of 20 the label gets "<color=red>12</color>/20"; reaching 20
                // exactly turns it green.
                std::string text = total < world->collectiblesToOwn ? "<color=red>" : "<color=green>";
                text.append(std::to_string(total))
                    .append("</color>/")
                    .append(std::to_string(world->collectiblesToOwn));
                owned->SetText(text);
            }
            CanvasGroupExtension::SetStatus(collectiblesToOwnCanvasGroup.get(), Visibility::Visible);
        } else {
            CanvasGroupExtension::SetStatus(collectiblesToOwnCanvasGroup.get(), Visibility::Hidden);
        }
        if (Engine::Button* unlock = unlockLevelHitbox.get()) {
            purchasePress_.Connect(*unlock, [this] { PurchaseWorld(); });
        }
    }
    for (std::size_t j = 0; j < levelSelectionElementCollection.size(); ++j) {
        // Tiles take their level from their place in the collection. They keep the address of the
        // world's level list, not a copy, so the world must outlive them.
        levelSelectionElementCollection[j]->Initialize(index, static_cast<int>(j), world,
                                                       world != nullptr ? &world->levelCollection : nullptr);
    }
}

void LevelSelectionManager::UpdateLockedView() {
    // A fade still running would go on changing the panel's alpha after the status set below.
    fade_.Kill();
    Engine::CanvasGroup* locked = lockedCanvasGroup.get();
    if (worldScriptable == nullptr || Bought()) {
        CanvasGroupExtension::SetStatus(locked, Visibility::Hidden);
        return;
    }
    CanvasGroupExtension::SetStatus(locked, Visibility::Visible);
    const SensibleDataGeneral& general = *Progress().General();
    // Both comparisons are strict. With a threshold of 0.5 and 20 golden coins asked, owning 10
    // gives 0.5 and no offer, while 11 gives 0.55 and passes that half of the test.
    const bool offerVideo = worldScriptable->collectiblePercentAdVideoThreesold <
                                InverseLerp(0.0f, static_cast<float>(worldScriptable->collectiblesToOwn),
                                            static_cast<float>(general.totalLevelCoinsCollected)) &&
                            worldScriptable->coinPercentAdVideoThreesold <
                                InverseLerp(0.0f, static_cast<float>(worldScriptable->coinsToPay),
                                            static_cast<float>(general.currentCoins));
    CanvasGroupExtension::SetStatus(unlockLevelWithVideoCanvasGroup.get(),
                                    offerVideo ? Visibility::Visible : Visibility::Hidden);
}

void LevelSelectionManager::SetBlocked(bool blocked) {
    if (Engine::UiImage* blocker = interactionBlockerImage.get()) {
        blocker->raycastTarget = blocked;
    }
}

void LevelSelectionManager::PurchaseWorld() {
    if (worldScriptable == nullptr || Bought()) {
        return;
    }
    // Counts the level records themselves, whereas the page's label shows the stored total. A
    // requirement of 0 skips the count.
    if (worldScriptable->collectiblesToOwn > 0 && OwnedCollectibles() < worldScriptable->collectiblesToOwn) {
        Engine::SoundGroupPlayer::PlaySound("UI Purchase Failed", 1.0f);
        return;
    }
    SensibleDataGeneral& general = *Progress().General();
    if (general.currentCoins >= worldScriptable->coinsToPay) {
        // The price is taken before UnlockWorld sends its event, so listeners read the reduced
        // balance. Holding exactly the price is enough and leaves 0.
        general.currentCoins -= worldScriptable->coinsToPay;
        UnlockWorld();
    } else {
        Engine::SoundGroupPlayer::PlaySound("UI Purchase Failed", 1.0f);
    }
}

void LevelSelectionManager::UnlockWorld() {
    // Marked before the event goes out, so a listener that refreshes the page already finds the
    // world bought.
    Progress().WorldCollection()->at(static_cast<std::size_t>(groupIndex))->SetBought(true);
    if (worldScriptable != nullptr && worldScriptable->IsExpert()) {
        Progress().General()->expertLevelsReached = true;
    }
    Engine::SoundGroupPlayer::PlaySound("Game Victory Jingle", 1.0f);
    SendGameEvent(GameEvent::LevelUnlocked);
    Engine::CanvasGroup* locked = lockedCanvasGroup.get();
    // The purchase stands even without a panel; only the fade is skipped.
    if (locked == nullptr) {
        return;
    }
    // Still catching presses while it fades, so nothing below is pressed through a fading panel.
    locked->SetInteractable(false);
    locked->SetBlocksRaycasts(true);
    // Two fades must not drive the same panel. Only the new fade's completion lets presses through
    // to the tiles.
    fade_.Kill();
    fade_ = Engine::CanvasGroupTweens::Fade(*locked, 0.0f, unlockFadeSeconds)
                .SetUpdate(true)
                .OnComplete([locked] { locked->SetBlocksRaycasts(false); })
                .Play();
}
