/*
 * Decides where the player goes after turning down a character offer. With the menu shown, the
 * level load is requested with the saved level untouched. Otherwise the match is left and the save
 * moves on to the next level, or to the first level of the next world, before the load is
 * requested; when neither step is possible the levels view opens.
 */
#include "game/screens/CharacterTriggerBuyDenyManager.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataBaseClass.hpp"
#include "game/model/SensibleDataWorld.hpp"

namespace {

// Levels count from 0 within a world, so this makes eight of them, 0 to 7.
constexpr int LastLevelOfAWorld = 7;

// A view still playing its show animation counts as shown, so an early press is not taken for one
// made after a match.
bool Shown(const Engine::View* view) {
    return view != nullptr &&
           (view->state() == Engine::View::State::Showing || view->state() == Engine::View::State::Visible);
}

}  // namespace

void CharacterTriggerBuyDenyManager::Start() {
    if (!menuView) {
        if (Engine::GameObject* menu = Engine::GameObject::Find("MenuView")) {
            menuView = menu->GetComponent<Engine::View>();
        }
    }
    if (Engine::Button* button = hitBox.get()) {
        press_.Connect(*button, [this] { OnPress(); });
    }
}

void CharacterTriggerBuyDenyManager::OnPress() {
    SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    const auto& progress = SensibleDataBaseClass::instanceData();
    if (state == nullptr || !progress) {
        return;
    }
    if (Shown(menuView.get())) {
        state->SetPreEventLaunchConditions(GameEvent::LevelLoad);
        return;
    }
    SendGameEvent(GameEvent::MatchExit);
    SensibleDataGeneral& general = *progress->General();
    if (general.currentLevel != LastLevelOfAWorld) {
        general.currentLevel += 1;
        state->SetPreEventLaunchConditions(GameEvent::LevelLoad);
        return;
    }
    const WorldRecordList& worlds = *progress->WorldCollection();
    // The last world both the save and the content have: a world past the content cannot load.
    const int lastWorld = static_cast<int>(std::min(worlds.size(), state->worldCollection.size())) - 1;
    // With 5 worlds in the save and 4 in the content lastWorld is 3: world 2 can still lead to
    // world 3, while world 3 goes to the levels view. An empty list gives -1 and ends there too.
    if (general.currentWorld < lastWorld) {
        if (worlds[static_cast<std::size_t>(general.currentWorld + 1)]->Bought()) {
            general.currentLevel = 0;
            general.currentWorld += 1;
            state->SetPreEventLaunchConditions(GameEvent::LevelLoad);
            return;
        }
        // Points the levels view at the world still to be bought; after the last world the page is
        // left as it was.
        state->currentLevelsPageToShow = general.currentWorld + 1;
    }
    SendGameEvent(GameEvent::LevelsViewOpened);
}
