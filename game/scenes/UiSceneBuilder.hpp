#pragma once

#include <string_view>

namespace Engine {
class GameObject;
}
class GameContent;
class ViewNavigator;

// Makes the objects of the UI documents of one scene (content/ui/, "gameplay" or "boot"): one canvas
// each, under one root, their elements with pictures, labels, controls, canvas groups, views and the
// game's button components, and one navigator holding the documents' navigation tables.
class UiSceneBuilder {
public:
    struct UiScene {
        ViewNavigator& navigator;
        // "Gameplay UI" or "Boot UI": holds every canvas of the scene, and stays active.
        Engine::GameObject& root;
    };

    static UiScene Build(const GameContent& content, std::string_view scene = "gameplay");
};
