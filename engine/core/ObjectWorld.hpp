#pragma once

#include <vector>

#include "engine/core/Object.hpp"

namespace Engine {

class Component;
class GameObject;
class Runtime;
class Scene;

// Drives the component lifecycle of a Runtime: awakening, enable/disable reconciliation,
// the Start queue, the Update list, deferred destruction and application notifications.
class ObjectWorld {
public:
    explicit ObjectWorld(Runtime& runtime) : runtime_(runtime) {}

    // While a scene builder runs, Awake/OnEnable are held back and run in creation order
    // when the build ends.
    void BeginSceneBuild();
    void EndSceneBuild();
    bool IsBuildingScene() const { return buildDepth_ > 0; }

    void OnComponentAttached(Component& component);
    // Brings every component of the subtree in line with its active and enabled state.
    void Reconcile(GameObject& root);
    void ReconcileComponent(Component& component);
    void RegisterForUpdate(Component& component);

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    // Tears down every object of a scene (OnDisable, then OnDestroy), leaving it empty.
    void DestroySceneObjects(Scene& scene);

    void RunStarts();
    void RunUpdates();
    void SweepDestroyed();

    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

private:
    void Teardown(GameObject& object);
    void CollectSubtree(GameObject& object, std::vector<GameObject*>& out);
    template <class Visit>
    void ForEachAwakeComponent(Visit visit);

    struct ReconcileScratch {
        std::vector<GameObject*> objects;
        std::vector<Weak<Component>> components;
    };

    Runtime& runtime_;
    int buildDepth_ = 0;
    std::vector<ReconcileScratch> reconcileScratch_;
    std::size_t reconcileDepth_ = 0;
    std::vector<Weak<Component>> buildAwakeQueue_;
    std::vector<Weak<Component>> startQueue_;
    std::vector<Weak<Component>> updateList_;
    std::vector<Weak<GameObject>> destroyObjects_;
    std::vector<Weak<Component>> destroyComponents_;
};

}  // namespace Engine
