#pragma once

namespace Engine {
class GameObject;
}

namespace VeltranUtils::SceneObject {

class SceneObjectExtension {
public:
    SceneObjectExtension() = delete;

    // The object's layer and, with includeChildren, every descendant's, inactive ones included. A
    // layer out of 0..31 throws ArgumentOutOfRangeException before anything changes.
    static void SetLayer(Engine::GameObject& self, int layer, bool includeChildren);
};

}  // namespace VeltranUtils::SceneObject
