/*
 * Writes into the client state which character to show and where the request came from, then
 * announces the characters view. The order matters: the state is complete before MatchExit and
 * CharactersViewOpened are sent, so their listeners find the new values.
 */
#include "game/screens/CheckCharactersOutManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/View.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"

void CheckCharactersOutManager::Start() {
    if (!menuView) {
        if (Engine::GameObject* menu = Engine::GameObject::Find("MenuView")) {
            menuView = menu->GetComponent<Engine::View>();
        }
    }
    PressableButton::Start();
}

void CheckCharactersOutManager::OnPress() {
    SensibleDataOnClientSettings* state = GameplaySceneManager::sensibleDataOnClientSettings();
    if (state == nullptr) {
        return;
    }
    // A menu still animating in counts as shown, so both states are tested; with no menu view
    // found, the press is taken as coming from a match.
    const Engine::View* menu = menuView.get();
    const bool fromMenu = menu != nullptr && (menu->state() == Engine::View::State::Showing ||
                                              menu->state() == Engine::View::State::Visible);
    if (!fromMenu) {
        state->CheckForLevelIncrease();
    }
    state->currentOnUiSelectedCharacter = 1;
    state->onCharactersFromTutorial = true;
    state->onLevelsFromPlayNextLevel = false;
    if (!fromMenu) {
        SendGameEvent(GameEvent::MatchExit);
    }
    SendGameEvent(GameEvent::CharactersViewOpened);
}
