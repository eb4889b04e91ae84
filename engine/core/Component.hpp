#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

namespace Engine {

class GameObject;
class Transform;

// A behaviour attached to a GameObject. Lifecycle, driven by the ObjectWorld:
//   Awake      - once, when the object is first active (deferred to the end of the build
//                while a scene is being loaded, so siblings exist);
//   OnEnable   - each time the component becomes active and enabled;
//   Start      - once, at the start of the first frame after the first OnEnable;
//   Update     - every frame while active, enabled and started, for components that
//                called EnableUpdate();
//   OnDisable  - each time it stops being active and enabled;
//   OnDestroy  - once, when destroyed (only if Awake ran).
// Components are created through GameObject::AddComponent and never outlive their object.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return notifiedEnabled_; }
    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Opts in to Update every frame (only components that ask are ticked).
    void EnableUpdate();

private:
    friend class GameObject;
    friend class ObjectWorld;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool notifiedEnabled_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool wantsUpdate_ = false;
    bool pendingBuildAwake_ = false;
};

}  // namespace Engine

// GameObject completes this header (Component::GetComponent is defined there).
#include "engine/core/GameObject.hpp"
