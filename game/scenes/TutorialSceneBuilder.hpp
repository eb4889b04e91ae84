#pragma once

class GameContent;
class TutorialManager;

// Adds the first level's hints to the gameplay scene being built: a "Tutorial" object on the course's
// plane holding the TutorialManager and, under it, one object per authored hint with its
// TutorialPart, its pictures (sprite renderers) and its labels (world-anchored screen labels). Every
// object is made here, with the level; the match only moves and fades them. Call it after the level's
// objects are built, so the course is planned before the hints hear a level load.
class TutorialSceneBuilder {
public:
    static TutorialManager& Build(const GameContent& content);
};
