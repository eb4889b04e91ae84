/*
 * Stores each pose relative to the parent and works out world values by recursing up the parent_
 * chain, with no cache to invalidate. World setters convert their argument into the parent's space
 * and store the local result. The hierarchy is held twice: parent_ is a plain pointer upwards,
 * while the GameObject's children_ or the scene's roots_ own the objects, and SetParent changes
 * both sides together.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace Engine {

namespace {

// A zero scale flattens an axis and cannot be undone, so the inverse gives 0 there instead of
// infinity or NaN.
float SafeDivide(float value, float by) {
    return by == 0.0f ? 0.0f : value / by;
}

}  // namespace

const std::string& Transform::name() const {
    return gameObject_.name();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with position (10, 0, 0), no rotation and scale 2, the local
    // point (1, 0, 0) becomes (12, 0, 0).
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    return parent_ != nullptr ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the steps of TransformPoint in reverse, outermost ancestor first.
    const Vector3 inParent = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::position() const {
    // localPosition_ is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
    SetLocalRotation(parent_ != nullptr ? Quaternion::Inverse(parent_->rotation()) * world : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ != nullptr ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        return;
    }
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        return;  // would make a cycle
    }
    // Read before parent_ changes, since these walk the old chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    // Keeps the object, and with it this transform, alive while it is in neither owner's list.
    std::unique_ptr<GameObject> owned = gameObject_.DetachFromOwner();
    parent_ = newParent;
    if (newParent != nullptr) {
        GameObject& parentObject = newParent->gameObject();
        parentObject.children_.push_back(std::move(owned));
        // The new parent may live in another scene, so the whole subtree has to follow it.
        gameObject_.SetSceneRecursive(parentObject.scene());
    } else {
        gameObject_.scene().roots_.push_back(std::move(owned));
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // The new parent's scale is divided out: a world scale of 3 under a parent of scale 2 is
        // stored as 1.5.
        const Vector3 parentScale = newParent != nullptr ? newParent->lossyScale() : Vector3::one();
        localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    // Comes last, when the owner, parent_ and local values are final; the early returns above skip
    // it.
    gameObject_.OnHierarchyChanged();
}

Transform& Transform::root() {
    Transform* top = this;
    while (top->parent_ != nullptr) {
        top = top->parent_;
    }
    return *top;
}

std::size_t Transform::childCount() const {
    return gameObject_.children_.size();
}

Transform& Transform::GetChild(std::size_t index) const {
    // at() throws std::out_of_range for an index past the last child.
    return gameObject_.children_.at(index)->transform();
}

Transform* Transform::Find(std::string_view pathOrName) const {
    const std::size_t slash = pathOrName.find('/');
    const std::string_view head = pathOrName.substr(0, slash);
    for (const auto& child : gameObject_.children_) {
        if (child->name() == head) {
            if (slash == std::string_view::npos) {
                return &child->transform();
            }
            // For "Arm/Hand" the search goes on below "Arm" with "Hand". If that fails, later
            // siblings also named "Arm" are still tried.
            if (Transform* found = child->transform().Find(pathOrName.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // this to refuse cycles.
    for (const Transform* up = this; up != nullptr; up = up->parent_) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    const auto& siblings = parent_ != nullptr ? parent_->gameObject_.children_ : gameObject_.scene().roots_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &gameObject_) {
            return i;
        }
    }
    return 0;
}

}  // namespace Engine
