#pragma once

class GameContent;
class ViewNavigator;

// Makes the objects of every UI document of the content (content/ui/): one canvas each, their
// elements with pictures, labels, controls, canvas groups, views and the game's button
// components, and one navigator holding every document's navigation table.
class UiSceneBuilder {
public:
    static ViewNavigator& Build(const GameContent& content);
};
