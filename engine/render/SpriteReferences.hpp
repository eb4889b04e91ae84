#pragma once

#include <unordered_set>

namespace Engine {

class Sprite;

// The pictures the objects of the loaded scenes (the persistent one included, active or not)
// name: sprite renderers' sprites, UI images' pieces and their button looks, and the textures of
// the materials of mesh renderers. Walks every object, so it is for rare moments (a release of
// unused assets), never for a frame.
class SpriteReferences {
public:
    SpriteReferences() = delete;

    static std::unordered_set<const Sprite*> InLoadedScenes();
};

}  // namespace Engine
