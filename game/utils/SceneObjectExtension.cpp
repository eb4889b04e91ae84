#include "game/utils/SceneObjectExtension.hpp"

#include "engine/core/GameObject.hpp"

namespace VeltranUtils::SceneObject {

namespace {

void SetLayerBelow(Engine::Transform& parent, int layer) {
    for (std::size_t index = 0; index < parent.childCount(); ++index) {
        Engine::Transform& child = parent.GetChild(index);
        child.gameObject().SetLayer(layer);
        SetLayerBelow(child, layer);
    }
}

}  // namespace

void SceneObjectExtension::SetLayer(Engine::GameObject& self, int layer, bool includeChildren) {
    // The object's own change checks the layer first, so a bad one leaves the whole tree as it was.
    self.SetLayer(layer);
    if (includeChildren) {
        SetLayerBelow(self.transform(), layer);
    }
}

}  // namespace VeltranUtils::SceneObject
