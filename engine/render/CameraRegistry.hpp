#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Runtime.hpp"

namespace Engine {

class Camera;

// The enabled cameras of one Runtime, in the order they were enabled. Cameras join in OnEnable
// and leave in OnDisable (which also runs before a destruction), so finding the main camera
// never searches the scene.
class CameraRegistry : public Subsystem {
public:
    explicit CameraRegistry(Runtime& runtime);

    void Add(Camera& camera);
    void Remove(const Camera& camera);

    Camera* Main() const;
    std::size_t count() const { return cameras_.size(); }

private:
    std::vector<Weak<Camera>> cameras_;
};

}  // namespace Engine
