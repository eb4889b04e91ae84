/*
 * Drives the component lifecycle from Awake to OnDestroy, and deferred destruction. Its core
 * compares the state a component should be in with flags recording what it has already been told,
 * and sends only the difference, so reconciling twice does no harm. Attaching and activating feed
 * that step, while starts, updates and destroy requests wait in lists that are run separately.
 * Callbacks may create or destroy objects at any point, so the loops work on Weak references
 * gathered beforehand or on indexes, and a flag is changed before its callback runs.
 */
#include "engine/core/ObjectWorld.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace Engine {

// Builds nest by count. While the depth is above zero, attached components are queued, so their
// Awake runs once the objects of the build exist.
void ObjectWorld::BeginSceneBuild() {
    ++buildDepth_;
}

void ObjectWorld::EndSceneBuild() {
    // Only the outermost End flushes the queue: with two builds open, the first End brings the
    // depth to 1 and returns.
    if (--buildDepth_ > 0) {
        return;
    }
    // Indexed: an Awake may add components, which join the end of the queue only when
    // another build is running; otherwise they reconcile at once.
    std::vector<Weak<Component>> queue = std::move(buildAwakeQueue_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    buildAwakeQueue_.clear();
    // All marks are cleared before the first Awake. An Awake may activate an object further down
    // the queue, and its components would be skipped by that reconcile if they were still marked.
    for (const Weak<Component>& weak : queue) {
        if (Component* component = weak.get()) {
            component->pendingBuildAwake_ = false;
        }
    }
    for (const Weak<Component>& weak : queue) {
        if (Component* component = weak.get()) {
            ReconcileComponent(*component);
        }
    }
}

void ObjectWorld::OnComponentAttached(Component& component) {
    if (IsBuildingScene()) {
        // The mark makes ReconcileComponent pass over this component, so a SetActive during the
        // build cannot wake it early.
        component.pendingBuildAwake_ = true;
        buildAwakeQueue_.emplace_back(component);
        return;
    }
    ReconcileComponent(component);
}

void ObjectWorld::ReconcileComponent(Component& component) {
    if (component.pendingBuildAwake_) {
        return;
    }
    // Awake may destroy its own component at once. This reference shows whether the fields may
    // still be touched afterwards.
    const Weak<Component> alive(component);
    GameObject& object = component.gameObject();
    const bool dying = component.IsDestroyRequested() || object.IsDestroyRequested();
    // Awake runs once, the first time the object is active in the hierarchy. enabled_ is not
    // asked, so a disabled component still wakes but gets no OnEnable.
    if (!component.awoken_ && !dying && object.activeInHierarchy()) {
        component.awoken_ = true;
        component.Awake();
        if (!alive) {
            return;
        }
    }
    // The enabled and active states are read after Awake, so an Awake that switches its own object
    // off is not followed by OnEnable.
    const bool wanted = component.awoken_ && !dying && component.enabled_ && object.activeInHierarchy();
    if (wanted && !component.notifiedEnabled_) {
        // Set before OnEnable, so a nested reconcile caused by that callback does not send it a
        // second time.
        component.notifiedEnabled_ = true;
        // Start is queued at most once at a time: enabling, disabling and enabling again before
        // RunStarts leaves one entry.
        if (!component.started_ && !component.startQueued_) {
            component.startQueued_ = true;
            startQueue_.emplace_back(component);
        }
        component.OnEnable();
    } else if (!wanted && component.notifiedEnabled_) {
        component.notifiedEnabled_ = false;
        component.OnDisable();
    }
}

// Lists parents before their children, inactive objects included, so in a reconcile a parent's
// components are handled before those below.
void ObjectWorld::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto& child : object.children_) {
        CollectSubtree(*child, out);
    }
}

void ObjectWorld::Reconcile(GameObject& root) {
    // Pools activate and deactivate objects during play: the lists are kept per nesting depth
    // (a callback may activate another object) and reused, so this allocates only while growing.
    if (reconcileDepth_ == reconcileScratch_.size()) {
        reconcileScratch_.emplace_back();
    }
    // Used only to fill the lists, before any callback can run and move the entry.
    ReconcileScratch& scratch = reconcileScratch_[reconcileDepth_];
    // Leaves the depth right even when a callback throws.
    struct DepthScope {
        std::size_t& depth;
        explicit DepthScope(std::size_t& d) : depth(d) { ++depth; }
        ~DepthScope() { --depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;
    } scope(reconcileDepth_);
    // Needed although the lists are normally cleared after use: a callback that throws skips the
    // clearing at the end.
    scratch.objects.clear();
    scratch.components.clear();
    // The full list is gathered before the first callback, since callbacks may add or remove
    // children and components and so invalidate a loop over the live lists.
    CollectSubtree(root, scratch.objects);
    for (GameObject* object : scratch.objects) {
        for (auto& component : object->components_) {
            scratch.components.emplace_back(*component);
        }
    }
    // Indexed: a deeper Reconcile may grow reconcileScratch_ and move this entry.
    const std::size_t depth = reconcileDepth_ - 1;
    for (std::size_t i = 0; i < reconcileScratch_[depth].components.size(); ++i) {
        if (Component* component = reconcileScratch_[depth].components[i].get()) {
            ReconcileComponent(*component);
        }
    }
    reconcileScratch_[depth].components.clear();
}

void ObjectWorld::RegisterForUpdate(Component& component) {
    // The flag keeps a component from being listed twice, which would update it twice a frame.
    // Updates run in order of registration.
    if (!component.wantsUpdate_) {
        component.wantsUpdate_ = true;
        updateList_.emplace_back(component);
    }
}

void ObjectWorld::RequestDestroy(GameObject& object) {
    // Repeated requests for one object leave a single entry in the list.
    if (object.destroyRequested_) {
        return;
    }
    object.destroyRequested_ = true;
    destroyObjects_.emplace_back(object);
}

void ObjectWorld::RequestDestroy(Component& component) {
    if (component.destroyRequested_) {
        return;
    }
    component.destroyRequested_ = true;
    destroyComponents_.emplace_back(component);
}

// Sends the final callbacks without freeing anything itself. It works in two passes, so the
// components listed from the subtree get OnDisable before the first OnDestroy.
void ObjectWorld::Teardown(GameObject& object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<Weak<Component>> components;
    for (GameObject* member : subtree) {
        // Marking the whole subtree first stops a reconcile started by a callback from waking or
        // enabling anything in it.
        member->destroyRequested_ = true;
        for (auto& component : member->components_) {
            components.emplace_back(*component);
        }
    }
    for (const Weak<Component>& weak : components) {
        Component* component = weak.get();
        if (component != nullptr && component->notifiedEnabled_) {
            component->notifiedEnabled_ = false;
            component->OnDisable();
        }
    }
    for (const Weak<Component>& weak : components) {
        // Looked up again because a callback may have destroyed it meanwhile. A component that
        // never woke gets no OnDestroy.
        Component* component = weak.get();
        if (component != nullptr && component->awoken_) {
            component->awoken_ = false;
            component->OnDestroy();
        }
    }
}

void ObjectWorld::DestroyNow(GameObject& object) {
    const Weak<GameObject> alive(object);
    Teardown(object);
    // A callback may already have destroyed this object, in which case there is nothing left to
    // detach.
    if (alive) {
        std::unique_ptr<GameObject> owned = object.DetachFromOwner();
        // The object has left its owner's list by now, so a walk over the tree cannot meet it
        // while its destructor runs.
        owned.reset();
    }
}

void ObjectWorld::DestroyNow(Component& component) {
    const Weak<Component> alive(component);
    component.destroyRequested_ = true;
    if (component.notifiedEnabled_) {
        component.notifiedEnabled_ = false;
        component.OnDisable();
    }
    // alive is tested first because OnDisable may have destroyed the component, and its fields
    // must not be read then.
    if (alive && component.awoken_) {
        component.awoken_ = false;
        component.OnDestroy();
    }
    if (!alive) {
        return;
    }
    auto& list = component.gameObject().components_;
    // The list entry is the owner, so erasing it deletes the component and ends the reference
    // passed in.
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void ObjectWorld::DestroySceneObjects(Scene& scene) {
    // A copy is needed because DestroyNow erases from scene.roots_. The references are weak
    // because one root's callbacks may destroy another root.
    std::vector<Weak<GameObject>> roots;
    for (auto& root : scene.roots_) {
        roots.emplace_back(*root);
    }
    for (const Weak<GameObject>& weak : roots) {
        if (GameObject* root = weak.get()) {
            DestroyNow(*root);
        }
    }
    // OnDestroy handlers may have created objects in the dying scene; they go too.
    scene.roots_.clear();
}

void ObjectWorld::RunStarts() {
    // Fixed before the loop: components enabled by a Start are appended and wait for the next
    // call. Indexing stays valid when the queue reallocates.
    const std::size_t count = startQueue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = startQueue_[i].get();
        if (component == nullptr) {
            continue;
        }
        // Cleared even if Start is not run now. A component disabled before its turn loses its
        // place here and is queued again by its next enabling.
        component->startQueued_ = false;
        if (component->notifiedEnabled_ && !component->started_ && !component->IsDestroyRequested() &&
            !component->gameObject().IsDestroyRequested()) {
            component->started_ = true;
            component->Start();
        }
    }
    // Removes only the entries handled. With three queued and one added by a Start, the first
    // three go and the new one stays.
    startQueue_.erase(startQueue_.begin(), startQueue_.begin() + static_cast<std::ptrdiff_t>(count));
}

void ObjectWorld::RunUpdates() {
    // Components registered during the pass get their first Update in the next one.
    const std::size_t count = updateList_.size();
    bool sawDead = false;
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updateList_[i].get();
        if (component == nullptr) {
            sawDead = true;
            continue;
        }
        // Requiring started_ means that Update does not come before Start.
        if (component->notifiedEnabled_ && component->started_ && !component->IsDestroyRequested()) {
            component->Update();
        }
    }
    // Dead entries are removed after the loop so that its indexes hold, and the list is scanned
    // only when one was seen.
    if (sawDead) {
        std::erase_if(updateList_, [](const Weak<Component>& weak) { return !weak; });
    }
}

void ObjectWorld::SweepDestroyed() {
    // Repeats until both lists are empty, because an OnDisable or OnDestroy may request further
    // destruction.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        // Moved out so that requests made by the callbacks go into a fresh list and not the one
        // being walked.
        std::vector<Weak<Component>> components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (const Weak<Component>& weak : components) {
            if (Component* component = weak.get()) {
                DestroyNow(*component);
            }
        }
        std::vector<Weak<GameObject>> objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (const Weak<GameObject>& weak : objects) {
            // If a parent and its child were both requested, destroying the parent frees the child
            // too, and the child's entry then reads null.
            if (GameObject* object = weak.get()) {
                DestroyNow(*object);
            }
        }
    }
}

template <class Visit>
void ObjectWorld::ForEachAwakeComponent(Visit visit) {
    SceneManagerState& scenes = runtime_.Scenes();
    std::vector<Scene*> all = scenes.LoadedScenes();
    if (Scene* persistent = scenes.persistentSceneIfAny()) {
        all.push_back(persistent);
    }
    // Targets are chosen before the first call, so a handler that deactivates another object does
    // not keep that object's components from being notified.
    std::vector<Weak<Component>> targets;
    for (Scene* scene : all) {
        for (auto& root : scene->roots_) {
            std::vector<GameObject*> subtree;
            CollectSubtree(*root, subtree);
            for (GameObject* object : subtree) {
                // Tested object by object because CollectSubtree also lists inactive ones.
                if (!object->activeInHierarchy()) {
                    continue;
                }
                for (auto& component : object->components_) {
                    // Being awake is enough; a disabled component on an active object is notified
                    // too.
                    if (component->awoken_) {
                        targets.emplace_back(*component);
                    }
                }
            }
        }
    }
    for (const Weak<Component>& weak : targets) {
        Component* component = weak.get();
        if (component == nullptr) {
            continue;
        }
        // A failing handler is reported and the others still hear the notification.
        try {
            visit(*component);
        } catch (const std::exception& failure) {
            Log::Error("Exception in an application notification of " + component->gameObject().name() +
                       ": " + failure.what());
        }
    }
}

void ObjectWorld::BroadcastPause(bool paused) {
    ForEachAwakeComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void ObjectWorld::BroadcastFocus(bool focused) {
    ForEachAwakeComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

void ObjectWorld::BroadcastQuit() {
    ForEachAwakeComponent([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace Engine
