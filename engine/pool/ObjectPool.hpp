#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

class GameObject;
class Transform;

// A fixed set of inactive objects made from one template before play, handed out and taken
// back so nothing is created or destroyed while a match runs. The pool's own object gives it
// its name and the transform under which its objects wait.
//
// Spawn enables the oldest waiting object under the given parent (the pool's transform when
// none) at a position and rotation local to that parent; an empty pool gives nullptr.
// Despawning disables an object and moves it back under the pool.
class ObjectPool : public Component {
public:
    // Makes one inactive instance under the pool's transform.
    using Factory = std::function<GameObject&(Transform& poolTransform)>;

    const std::string& poolName() const;
    Transform& poolTransform() const;

    // Fills the pool with capacity instances at once (call before play).
    void Fill(Factory factory, std::size_t capacity);

    // Gives every instance room for names up to that length (call before play), for owners
    // that rename what they spawn.
    void ReserveNames(std::size_t length);

    GameObject* Spawn(Vector3 localPosition, Quaternion localRotation = Quaternion::identity(),
                      Transform* parent = nullptr);
    // Disables the object that has been out the longest; false when none is out.
    bool DespawnOldest();
    // Takes back one particular object; false when it is not out of this pool.
    bool Despawn(GameObject& object);
    void DespawnAll();

    std::size_t capacity() const { return items_.size(); }
    std::size_t activeCount() const { return activeCount_; }
    std::size_t availableCount() const { return free_.size(); }
    bool IsFromThisPool(const GameObject& object) const;

private:
    void Release(std::size_t item);

    std::vector<Weak<GameObject>> items_;
    std::vector<std::size_t> free_;
    // Spawned items, oldest first: a ring of indices into items_.
    std::vector<std::size_t> active_;
    std::size_t activeHead_ = 0;
    std::size_t activeCount_ = 0;
};

}  // namespace Engine
