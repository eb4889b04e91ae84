#pragma once

namespace Engine {
class GameObject;
}
class GameContent;

// Gives the gameplay scene its screen shape adaptation: an AspectRatioResolver with the main
// camera's framing per shape, and an AspectRatioObject on each UI element the placements name,
// whose record for a shape is the element as its document lays it out with that shape's changes.
// Without a placement asset the scene keeps the reference layout.
class AspectRatioSceneBuilder {
public:
    // uiRoot holds the canvases UiSceneBuilder made; the main camera is made already.
    static void Build(const GameContent& content, Engine::GameObject& uiRoot);
};
