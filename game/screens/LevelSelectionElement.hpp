#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/UiSprite.hpp"
#include "game/screens/ButtonPress.hpp"

namespace Engine {
class Button;
class CanvasGroup;
class TextLabel;
class UiImage;
}  // namespace Engine
class LevelScriptable;
class WorldScriptable;

// One level tile of the levels view: the level's number, its coin record (one picture per golden
// coin, taken or not) on the world's tile background; a press starts that level in Story. The tile
// does not ask whether its world is bought: a locked world's panel covers its tiles.
class LevelSelectionElement : public Engine::Component {
public:
    // Authored.
    Engine::Weak<Engine::CanvasGroup> ownCanvasGroup;
    Engine::Weak<Engine::Button> hitbox;
    Engine::Weak<Engine::UiImage> backgroundImage;
    std::vector<Engine::Weak<Engine::UiImage>> collectibleImageCollection;
    Engine::Weak<Engine::TextLabel> levelValue;
    Engine::UiSprite collectibleTaken;
    Engine::UiSprite collectibleNotTaken;

    // Set by Initialize.
    int groupIndex = 0;
    int indexInGroup = 0;
    const std::vector<LevelScriptable*>* levelScriptable = nullptr;
    const WorldScriptable* worldScriptable = nullptr;

    // Shows the tile for level `levelIndex` of Story world `worldIndex` from the saved progress. A
    // world or level list that is absent, or too short for the tile, writes the error line "The
    // World <index> does not exist or has not 8 levels" and leaves the tile as it was.
    void Initialize(int worldIndex, int levelIndex, const WorldScriptable* world,
                    const std::vector<LevelScriptable*>* levels);
    // The press: saves the tile's world and level as the current Story level and loads it.
    void StartLevel();

private:
    ButtonPress press_;
};
