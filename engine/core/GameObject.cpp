/*
 * Implements creation, tag and name lookup, activation and ownership transfer for the nodes of a
 * scene tree. A node in the tree is held by a unique_ptr either in its parent's child list or in
 * its scene's root list, and the lookups walk down from the scene roots, passing over inactive
 * subtrees. A change that can affect whether components are active is stored first and then handed
 * to the current Runtime's ObjectWorld, which sends the callbacks. Creating, finding and
 * activating objects therefore need a current Runtime.
 */
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <string>

#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace Engine {

namespace {

// Depth first, an object before its children. A true result means "stop" and is passed straight up
// through the recursion.
template <class Visit>
bool VisitActive(GameObject& object, Visit& visit) {
    // An inactive object hides its whole subtree. Since the walk starts at a root, each object it
    // reaches has active ancestors, so activeSelf is enough here and nothing has to climb as
    // activeInHierarchy does.
    if (!object.activeSelf()) {
        return false;
    }
    if (visit(object)) {
        return true;
    }
    for (std::size_t i = 0; i < object.transform().childCount(); ++i) {
        if (VisitActive(object.transform().GetChild(i).gameObject(), visit)) {
            return true;
        }
    }
    return false;
}

template <class Visit>
bool VisitScene(Scene& scene, Visit& visit) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        if (VisitActive(scene.rootAt(i), visit)) {
            return true;
        }
    }
    return false;
}

// Visits active objects of every loaded scene in scene order, the persistent scene last, until
// visit answers true. Finding runs every frame (the bot's watch), so the walk allocates nothing.
template <class Visit>
void VisitAllActive(Visit visit) {
    SceneManagerState& scenes = Runtime::Current().Scenes();
    for (std::size_t i = 0; i < scenes.loadedSceneCount(); ++i) {
        if (VisitScene(scenes.loadedScene(i), visit)) {
            return;
        }
    }
    if (Scene* persistent = scenes.persistentSceneIfAny()) {
        VisitScene(*persistent, visit);
    }
}

}  // namespace

GameObject::GameObject(ConstructionKey, std::string name, Scene& scene)
    : Object(std::move(name)), scene_(&scene) {}

GameObject::~GameObject() = default;

std::unique_ptr<GameObject> GameObject::Make(std::string name, Scene& scene) {
    return std::make_unique<GameObject>(ConstructionKey{}, std::move(name), scene);
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Runtime& runtime = Runtime::Current();
    // A child takes its parent's scene whichever scene is active; SceneForNewObjects matters only
    // for a root.
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : runtime.Scenes().SceneForNewObjects();
    std::unique_ptr<GameObject> created = Make(std::move(name), scene);
    // Taken before the unique_ptr is moved into a list. The move changes the owner and not the
    // object's address, so the reference stays good.
    GameObject& result = *created;
    if (parent != nullptr) {
        // The link is set directly, without a Reconcile: the new object has no components yet, so
        // there is nobody to notify.
        result.transform_.parent_ = parent;
        parent->gameObject().children_.push_back(std::move(created));
    } else {
        scene.roots_.push_back(std::move(created));
    }
    return result;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    VisitAllActive([&](GameObject& object) {
        // Destroy only marks an object, which stays in the tree until the sweep. Without the
        // second test a search could return one that is about to go.
        if (object.CompareTag(tag) && !object.IsDestroyRequested()) {
            found = &object;
        }
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(tag, found);
    return found;
}

void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& found) {
    // Empties the list but keeps its capacity, which is what lets a repeated search run without
    // allocating.
    found.clear();
    VisitAllActive([&](GameObject& object) {
        if (object.CompareTag(tag) && !object.IsDestroyRequested()) {
            found.push_back(&object);
        }
        // Answering false each time keeps the walk going through all the scenes.
        return false;
    });
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    VisitAllActive([&](GameObject& object) {
        if (object.name() == name && !object.IsDestroyRequested()) {
            found = &object;
        }
        return found != nullptr;
    });
    return found;
}

// Climbs from this object to its root, so the cost grows with depth and one inactive ancestor is
// enough for false.
bool GameObject::activeInHierarchy() const {
    for (const Transform* up = &transform_; up != nullptr; up = up->parent()) {
        if (!up->gameObject().activeSelf_) {
            return false;
        }
    }
    return true;
}

void GameObject::SetLayer(int layer) {
    // 0 and 31 are accepted; -1 and 32 throw and leave the old layer in place.
    if (layer < 0 || layer >= LayerCount) {
        throw ArgumentOutOfRangeException("layer", std::to_string(layer),
                                          "A layer is a number from 0 to 31.");
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Must be set before Reconcile, which reads activeInHierarchy to decide who gets OnEnable or
    // OnDisable. A child whose own flag is off stays inactive when its parent is switched on.
    activeSelf_ = active;
    Runtime::Current().Objects().Reconcile(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer and the list entry must both be in place before OnComponentAttached,
    // because that can run Awake and OnEnable at once, and those may look up the object or its
    // components.
    component->gameObject_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    Runtime::Current().Objects().OnComponentAttached(attached);
}

// Precondition: the object is in its owner's list, since the search result is used without a test
// for the end. The parent link and scene pointer keep their old values. Erasing preserves the
// order of the remaining siblings, which the searches follow.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
    auto& siblings =
        transform_.parent_ != nullptr ? transform_.parent_->gameObject().children_ : scene_->roots_;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

// Each object stores its own scene pointer, so the whole subtree has to be rewritten. The scenes'
// root lists are not touched here.
void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void GameObject::OnHierarchyChanged() {
    Runtime::Current().Objects().Reconcile(*this);
}

void Destroy(GameObject& object) {
    Runtime::Current().Objects().RequestDestroy(object);
}
void Destroy(Component& component) {
    Runtime::Current().Objects().RequestDestroy(component);
}
void DestroyImmediate(GameObject& object) {
    Runtime::Current().Objects().DestroyNow(object);
}
void DestroyImmediate(Component& component) {
    Runtime::Current().Objects().DestroyNow(component);
}

}  // namespace Engine
