/*
 * Stores a scene's identity and lists its root objects as plain pointers; the scene keeps owning
 * them.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

namespace Engine {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

// Defined here because destroying roots_ needs the complete GameObject type, which the header only
// declares.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

}  // namespace Engine
