/*
 * Turns the contact manifolds that Bullet leaves after a step into enter notifications for both
 * sides of a newly touching pair. Collect rebuilds the sorted key list of touching pairs, compares
 * it with the previous step's and stores the new pairs with their points and velocities. Deliver
 * then walks the stored pairs and calls the components on the collider's object, followed by those
 * on its body's object if that is another one. Collect has to finish before IsTouching or Deliver
 * is used. Weak references and ids carry the pairs over callbacks that remove objects.
 */
#include "engine/physics/ContactTracker.hpp"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BulletConvert.hpp"
#include "engine/physics/ColliderNative.hpp"
#include "engine/physics/PhysicsCallbacks.hpp"
#include "engine/physics/RigidbodyNative.hpp"

namespace Engine {

namespace {

// A collider without a body counts as standing still. For one with a body the value is what
// ApplyForces stored just before Bullet stepped, because by now the solver may have changed the
// body's own velocity.
Vector3 VelocityBeforeStep(const Collider& collider) {
    const Rigidbody* body = collider.attachedRigidbody();
    return body != nullptr ? body->native().velocityBeforeStep : Vector3::zero();
}

bool IsTrigger(const btCollisionObject& object) {
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

}  // namespace

ContactTracker::ContactTracker() {
    // Room for a busy scene from the start, so the first busy steps do not grow the buffers.
    previous_.reserve(256);
    current_.reserve(256);
    started_.reserve(64);
    points_.reserve(256);
    contactScratch_.reserve(16);
    componentScratch_.reserve(32);
    targetScratch_.reserve(16);
    callbackScratch_.reserve(16);
}

// The smaller id goes into the upper 32 bits, so both orders give one key: (7, 3) and (3, 7) both
// become 3 << 32 | 7.
std::uint64_t ContactTracker::Key(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

Collider* ContactTracker::ColliderOf(const btCollisionObject& object, int childIndex) {
    const auto* handle = static_cast<const PhysicsHandle*>(object.getUserPointer());
    if (handle == nullptr) {
        return nullptr;
    }
    if (handle->collider != nullptr) {
        return handle->collider;
    }
    const std::vector<Collider*>& solids = handle->body->native().solids;
    if (solids.size() == 1) {
        return solids.front();  // the body's own shape, or a compound of one
    }
    // The index is the compound's child index, which matches solids because RebuildBody adds the
    // children in that order. An index outside the list gives null, and Collect skips the point.
    return childIndex >= 0 && static_cast<std::size_t>(childIndex) < solids.size()
               ? solids[static_cast<std::size_t>(childIndex)]
               : nullptr;
}

bool ContactTracker::WasTouching(std::uint64_t key) const {
    return std::binary_search(previous_.begin(), previous_.end(), key);
}

bool ContactTracker::IsTouching(std::uint32_t a, std::uint32_t b) const {
    return std::binary_search(current_.begin(), current_.end(), Key(a, b));
}

// With the previous keys gone too, a pair that still touches is reported as started again by the
// next Collect.
void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
    started_.clear();
    points_.clear();
}

// Entries are appended and keep their place until the next Collect or Clear, because points_
// refers to them by index.
std::size_t ContactTracker::FindOrAddStarted(std::uint64_t key, Collider& a, Collider& b, bool trigger) {
    for (std::size_t i = 0; i < started_.size(); ++i) {
        if (started_[i].key == key) {
            return i;
        }
    }
    Started& pair = started_.emplace_back();
    pair.key = key;
    pair.a = Weak<Collider>(&a);
    pair.b = Weak<Collider>(&b);
    // The ids tell a collider that left and came back from the one that touched: AddCollider gives
    // it a new id.
    pair.idA = a.native().id;
    pair.idB = b.native().id;
    pair.velocityA = VelocityBeforeStep(a);
    pair.velocityB = VelocityBeforeStep(b);
    pair.trigger = trigger;
    return started_.size() - 1;
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    std::swap(previous_, current_);
    current_.clear();
    started_.clear();
    points_.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject& objectA = *manifold.getBody0();
        const btCollisionObject& objectB = *manifold.getBody1();
        const bool trigger = IsTrigger(objectA) || IsTrigger(objectB);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            Collider* a = ColliderOf(objectA, point.m_index0);
            Collider* b = ColliderOf(objectB, point.m_index1);
            if (a == nullptr || b == nullptr) {
                continue;
            }
            const std::uint64_t key = Key(a->native().id, b->native().id);
            const bool was = WasTouching(key);
            // With a limit of 0.005, a gap of 0.008 starts no contact, but it does keep a pair
            // touching that was touching in the previous step.
            if (!was && point.getDistance() > TouchDistance) {
                continue;
            }
            // Pushed once per point, so a pair with four points appears four times until the
            // unique below.
            current_.push_back(key);
            if (was) {
                continue;
            }
            const std::size_t pair = FindOrAddStarted(key, *a, *b, trigger);
            if (!trigger) {
                points_.push_back({pair,
                                   FromBullet((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f),
                                   FromBullet(point.m_normalWorldOnB)});
            }
        }
    }
    // Both binary searches need this order: IsTouching in this step, and WasTouching in the next
    // one after the swap.
    std::sort(current_.begin(), current_.end());
    current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
}

bool ContactTracker::StillTakesPart(const Collider& collider, std::uint32_t id) const {
    return collider.native().world != nullptr && collider.native().id == id && collider.isActiveAndEnabled();
}

void ContactTracker::Deliver() {
    // Indexed and by value where it matters: callbacks never run a step, but they may disable,
    // move or destroy anything, including the colliders of later pairs.
    for (std::size_t i = 0; i < started_.size(); ++i) {
        const Weak<Collider> aliveA = started_[i].a;
        const Weak<Collider> aliveB = started_[i].b;
        Collider* a = aliveA.get();
        Collider* b = aliveB.get();
        if (a == nullptr || b == nullptr || !StillTakesPart(*a, started_[i].idA) ||
            !StillTakesPart(*b, started_[i].idB)) {
            continue;
        }
        const Vector3 velocityA = started_[i].velocityA;
        const Vector3 velocityB = started_[i].velocityB;
        // Each side gets the other's velocity minus its own: if A falls at -5 onto a resting B, A
        // receives +5 and B receives -5. The stored normal points towards A, so B's side flips it.
        DeliverSide(i, *a, *b, aliveA, aliveB, velocityB - velocityA, 1.0f);
        if (aliveA && aliveB) {
            DeliverSide(i, *b, *a, aliveB, aliveA, velocityA - velocityB, -1.0f);
        }
    }
}

void ContactTracker::DeliverSide(std::size_t pair, Collider& self, Collider& other,
                                 const Weak<Collider>& selfAlive, const Weak<Collider>& otherAlive,
                                 Vector3 relativeVelocity, float normalSign) {
    Collision collision;
    const Collision* solid = nullptr;
    if (!started_[pair].trigger) {
        // The collision's contacts point at this scratch buffer, so the next side's call
        // overwrites what this one handed out.
        contactScratch_.clear();
        for (const PendingPoint& point : points_) {
            if (point.pair == pair) {
                contactScratch_.push_back({point.point, point.normalOnB * normalSign, &self, &other});
            }
        }
        Rigidbody* otherBody = other.attachedRigidbody();
        collision.gameObject = otherBody != nullptr ? &otherBody->gameObject() : &other.gameObject();
        collision.collider = &other;
        collision.rigidbody = otherBody;
        collision.relativeVelocity = relativeVelocity;
        collision.contacts = &contactScratch_;
        solid = &collision;
    }
    GameObject& own = self.gameObject();
    Rigidbody* body = self.attachedRigidbody();
    // Null when the body sits on the collider's own object, so that object is not told twice.
    GameObject* bodyObject = body != nullptr && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    const Weak<GameObject> bodyObjectAlive(bodyObject);
    DeliverTo(own, solid, self, other, selfAlive, otherAlive);
    if (bodyObject != nullptr && bodyObjectAlive && selfAlive && otherAlive) {
        DeliverTo(*bodyObject, solid, self, other, selfAlive, otherAlive);
    }
}

void ContactTracker::DeliverTo(GameObject& object, const Collision* collision, Collider& self,
                               Collider& other, const Weak<Collider>& selfAlive,
                               const Weak<Collider>& otherAlive) {
    // The object's cache lives in a collider or body that a callback may destroy: copy it.
    CallbackTargets& cache =
        self.attachedRigidbody() != nullptr && &self.attachedRigidbody()->gameObject() == &object
            ? self.attachedRigidbody()->native().callbacks
            : self.native().callbacks;
    targetScratch_.clear();
    callbackScratch_.clear();
    for (const CallbackTargets::Target& target : cache.Refresh(object, componentScratch_)) {
        targetScratch_.push_back(target.component);
        callbackScratch_.push_back(target.callbacks);
    }
    for (std::size_t i = 0; i < targetScratch_.size(); ++i) {
        // Checked before each component, since the one called before it may have destroyed a
        // collider that the arguments refer to.
        if (!selfAlive || !otherAlive) {
            return;
        }
        Component* component = targetScratch_[i].get();
        if (component == nullptr || !component->isActiveAndEnabled() || component->IsDestroyRequested()) {
            continue;
        }
        if (collision != nullptr) {
            callbackScratch_[i]->OnCollisionEnter(*collision);
        } else {
            callbackScratch_[i]->OnTriggerEnter(other);
        }
    }
}

}  // namespace Engine
