/*
 * Keeps weak references to the enabled cameras in joining order, without duplicates, and picks the
 * main one by scanning them.
 */
#include "engine/render/CameraRegistry.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"

namespace Engine {

CameraRegistry::CameraRegistry(Runtime& /*runtime*/) {}

void CameraRegistry::Add(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) == cameras_.end()) {
        cameras_.emplace_back(camera);
    }
}

void CameraRegistry::Remove(const Camera& camera) {
    // Sweeps out expired entries as well, so dead references don't pile up.
    std::erase_if(cameras_, [&](const Weak<Camera>& entry) { return !entry || entry.get() == &camera; });
}

Camera* CameraRegistry::Main() const {
    Camera* first = nullptr;
    for (const Weak<Camera>& entry : cameras_) {
        Camera* camera = entry.get();
        if (camera == nullptr || !camera->isActiveAndEnabled()) {
            continue;
        }
        // A tagged camera wins wherever it stands in the list, hence no early return for the first
        // untagged one.
        if (camera->CompareTag("MainCamera")) {
            return camera;
        }
        if (first == nullptr) {
            first = camera;
        }
    }
    return first;
}

}  // namespace Engine
