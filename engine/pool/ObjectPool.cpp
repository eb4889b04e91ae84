/*
 * Keeps a set of prebuilt objects and lends them out by index. Each usable index into items_ sits
 * either in free_, the waiting queue, or in the active_ ring, which runs from the longest out to
 * the newest. Spawn moves an index from the first to the second, and the despawn methods move it
 * back through Release. The objects are held weakly, so one may be destroyed elsewhere while its
 * index is still in use.
 */
#include "engine/pool/ObjectPool.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace Engine {

const std::string& ObjectPool::poolName() const {
    return gameObject().name();
}

Transform& ObjectPool::poolTransform() const {
    return transform();
}

void ObjectPool::Fill(Factory factory, std::size_t capacity) {
    // Everything out must come back first, because the lists are rebuilt below with every item
    // waiting. Earlier items are kept: filling with 3 and then 2 gives a capacity of 5.
    DespawnAll();
    items_.reserve(items_.size() + capacity);
    for (std::size_t i = 0; i < capacity; ++i) {
        GameObject& made = factory(transform());
        made.SetActive(false);
        if (made.transform().parent() != &transform()) {
            made.transform().SetParent(&transform(), false);
        }
        items_.emplace_back(made);
    }
    free_.clear();
    free_.reserve(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        free_.push_back(i);
    }
    // The ring has one slot per item, and an item is out at most once, so it cannot overflow.
    active_.assign(items_.size(), 0);
    activeHead_ = 0;
    activeCount_ = 0;
}

// Covers only the instances that exist now, so it belongs after Fill.
void ObjectPool::ReserveNames(std::size_t length) {
    for (const Weak<GameObject>& item : items_) {
        if (GameObject* object = item.get()) {
            object->ReserveName(length);
        }
    }
}

GameObject* ObjectPool::Spawn(Vector3 localPosition, Quaternion localRotation, Transform* parent) {
    // Waiting objects are taken first-in first-out, so each is reused as rarely as possible.
    while (!free_.empty()) {
        const std::size_t item = free_.front();
        free_.erase(free_.begin());
        // The index has already left free_, so a destroyed object is dropped for good and the loop
        // tries the next one.
        GameObject* object = items_[item].get();
        if (object == nullptr) {
            Log::Warning(poolName() + ": a pooled object was destroyed outside its pool");
            continue;
        }
        Transform& target = parent != nullptr ? *parent : transform();
        if (object->transform().parent() != &target) {
            object->transform().SetParent(&target, false);
        }
        object->transform().SetLocalPosition(localPosition);
        object->transform().SetLocalRotation(localRotation);
        // The slot just past the newest, wrapped: with 4 slots, head 3 and 2 out, it is (3 + 2) %
        // 4 = 1.
        active_[(activeHead_ + activeCount_) % active_.size()] = item;
        ++activeCount_;
        // Enabled last, so that the object is already parented and placed when it becomes active.
        object->SetActive(true);
        return object;
    }
    return nullptr;
}

// The caller must have taken the item out of the ring already. A destroyed object's index is
// queued too, and Spawn discards it later.
void ObjectPool::Release(std::size_t item) {
    free_.push_back(item);
    if (GameObject* object = items_[item].get()) {
        object->SetActive(false);
        if (object->transform().parent() != &transform()) {
            object->transform().SetParent(&transform(), false);
        }
    }
}

bool ObjectPool::DespawnOldest() {
    if (activeCount_ == 0) {
        return false;
    }
    const std::size_t item = active_[activeHead_];
    activeHead_ = (activeHead_ + 1) % active_.size();
    --activeCount_;
    Release(item);
    return true;
}

bool ObjectPool::Despawn(GameObject& object) {
    for (std::size_t n = 0; n < activeCount_; ++n) {
        const std::size_t slot = (activeHead_ + n) % active_.size();
        if (items_[active_[slot]].get() != &object) {
            continue;
        }
        // Read before the shift overwrites this slot: taking B from A, B, C, D moves C and D down
        // one.
        const std::size_t item = active_[slot];
        // Close the gap, keeping the order of the others.
        for (std::size_t k = n; k + 1 < activeCount_; ++k) {
            active_[(activeHead_ + k) % active_.size()] = active_[(activeHead_ + k + 1) % active_.size()];
        }
        --activeCount_;
        Release(item);
        return true;
    }
    return false;
}

void ObjectPool::DespawnAll() {
    while (DespawnOldest()) {
    }
}

// Also true for objects that are waiting, unlike Despawn, which searches only those that are out.
bool ObjectPool::IsFromThisPool(const GameObject& object) const {
    for (const Weak<GameObject>& item : items_) {
        if (item.get() == &object) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine
