#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace Engine {

class Scene;

// A named, tagged node of a scene with a transform and components. Root objects are owned
// by their scene, children by their parent; destroying an object destroys its subtree.
class GameObject : public Object {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    // Use Create(); the key keeps construction inside the engine.
    GameObject(ConstructionKey, std::string name, Scene& scene);
    ~GameObject() override;

    // A new active object at the root of the active scene, or under parent (in its scene).
    static GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object with that tag, in scene order; nullptr when none.
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // The same into a list the caller keeps: once it has grown to the count, finding allocates
    // nothing (a per-frame search).
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& found);
    // The first active object with that name, in scene order; nullptr when none.
    static GameObject* Find(std::string_view name);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // A number from 0 to LayerCount - 1 that sorts objects into groups (0, the default, for all);
    // another number throws ArgumentOutOfRangeException. Children keep their own.
    static constexpr int LayerCount = 32;
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match != nullptr && !match->IsDestroyRequested()) {
                return match;
            }
        }
        return nullptr;
    }

    // For a component the object is built with: a missing one throws NullReferenceException
    // instead of leaving the caller a null pointer.
    template <class T>
    T& GetRequiredComponent() const {
        if (T* found = GetComponent<T>()) {
            return *found;
        }
        throw NullReferenceException("a component of " + name());
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> result;
        GetComponents(result);
        return result;
    }

    // Appends the matches to out: with a list kept by the caller, finding them allocates nothing.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get());
                match != nullptr && !match->IsDestroyRequested()) {
                out.push_back(match);
            }
        }
    }

    // Depth first, this object included; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        GetComponents(out);
        for (const auto& child : children_) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    std::size_t componentCount() const { return components_.size(); }

private:
    friend class ObjectWorld;
    friend class Scene;
    friend class Transform;
    friend class SceneManagerState;

    static std::unique_ptr<GameObject> Make(std::string name, Scene& scene);
    // Moves this object's ownership out of its parent or scene.
    std::unique_ptr<GameObject> DetachFromOwner();
    void SetSceneRecursive(Scene& scene);
    // After a reparenting: the active state below may have changed.
    void OnHierarchyChanged();
    void Attach(std::unique_ptr<Component> component);

    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    Scene* scene_ = nullptr;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    int layer_ = 0;
};

// Destruction is deferred to the end of the current frame (the object and its components
// stay usable until then); the Immediate forms run the teardown at once.
void Destroy(GameObject& object);
void Destroy(Component& component);
void DestroyImmediate(GameObject& object);
void DestroyImmediate(Component& component);

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace Engine
