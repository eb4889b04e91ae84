/*
 * Fills one level tile from the saved progress and starts its level when pressed. Initialize
 * checks its arguments before changing anything, stores the world and level indexes, then draws
 * the coins, background and number and connects the button. StartLevel relies on those stored
 * indexes, so a tile has to be initialized before its press means anything. Each authored part is
 * held weakly and skipped when absent.
 */
#include "game/screens/LevelSelectionElement.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/utils/CanvasGroupExtension.hpp"

namespace {

// Used to number levels across worlds, independently of the length of a world's level list.
constexpr int levelsPerWorld = 8;

}  // namespace

void LevelSelectionElement::Initialize(int worldIndex, int levelIndex, const WorldScriptable* world,
                                       const std::vector<LevelScriptable*>* levels) {
    if (world == nullptr || levels == nullptr || levelIndex < 0 ||
        static_cast<std::size_t>(levelIndex) >= levels->size()) {
        std::string line = "The World ";
        line.append(std::to_string(worldIndex)).append(" does not exist or has not 8 levels\n \n");
        Engine::Log::Error(line);
        return;
    }
    VeltranUtils::CanvasGroup::CanvasGroupExtension::SetStatus(ownCanvasGroup.get(),
                                                               VeltranUtils::Visibility::Visible);
    groupIndex = worldIndex;
    indexInGroup = levelIndex;
    levelScriptable = levels;
    worldScriptable = world;

    const SensibleData& progress = *SensibleDataBaseClass::instanceData();
    const SensibleDataGeneral& general = *progress.General();
    // The saved lists are separate from the level list checked above, so they need these indexes
    // too; at() throws if either is out of range.
    const int record = progress.WorldCollection()
                           ->at(static_cast<std::size_t>(worldIndex))
                           ->LevelCollection()
                           ->at(static_cast<std::size_t>(levelIndex));
    for (std::size_t k = 0; k < collectibleImageCollection.size(); ++k) {
        if (Engine::UiImage* image = collectibleImageCollection[k].get()) {
            // The record is a count, not a set of coins: a record of 2 marks pictures 0 and 1 as
            // taken and the third as not taken.
            image->sprite = static_cast<int>(k) < record ? collectibleTaken : collectibleNotTaken;
        }
    }
    // A world without a background of its own leaves the authored picture in place.
    if (Engine::UiImage* background = backgroundImage.get();
        background != nullptr && world->uiElementBackground != nullptr) {
        background->sprite = Engine::UiSprite::Of(*world->uiElementBackground);
    }
    if (Engine::TextLabel* label = levelValue.get()) {
        LanguageSettings* texts = GameplaySceneManager::sensibleDataOnClientSettings()->languageSettings;
        std::string text = texts->Text("Level text", general.systemLanguage);
        // Both indexes start at 0 and the shown number at 1: world 2, level 3 gives 2 * 8 + 3 + 1
        // = 20.
        text.append(" ").append(std::to_string(worldIndex * levelsPerWorld + levelIndex + 1));
        label->SetText(text);
    }
    if (Engine::Button* button = hitbox.get()) {
        press_.Connect(*button, [this] { StartLevel(); });
    }
}

// The selection is written before the load is requested, so whatever answers LevelLoad finds the
// new world, level and game type.
void LevelSelectionElement::StartLevel() {
    SensibleDataGeneral& general = *SensibleDataBaseClass::instanceData()->General();
    general.currentWorld = groupIndex;
    general.currentLevel = indexInGroup;
    general.currentGameType = GameType::Story;
    GameplaySceneManager::sensibleDataOnClientSettings()->SetPreEventLaunchConditions(GameEvent::LevelLoad);
}
