#pragma once

class GameContent;
class ViewNavigator;

#include <string_view>

// Makes the objects of the UI documents of one scene (content/ui/, "gameplay" or "boot"): one canvas
// each, their elements with pictures, labels, controls, canvas groups, views and the game's button
// components, and one navigator holding the documents' navigation tables.
class UiSceneBuilder {
public:
    static ViewNavigator& Build(const GameContent& content, std::string_view scene = "gameplay");
};
