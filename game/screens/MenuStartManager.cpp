#include "game/screens/MenuStartManager.hpp"

#include "game/match/GameplaySceneManager.hpp"

void MenuStartManager::Start() {
    SendGameEvent(GameEvent::MenuViewOpened);
}
