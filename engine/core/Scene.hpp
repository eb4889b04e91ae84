#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;

// A loaded scene: its build index and name and the root objects it owns.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject& rootAt(std::size_t index) const { return *roots_[index]; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class AsyncOperation;
    friend class GameObject;
    friend class ObjectWorld;
    friend class SceneManagerState;
    friend class Transform;

    int buildIndex_;
    std::string name_;
    bool loaded_ = false;
    // The serial number of the load that made it; 0 for the scenes the engine makes itself.
    std::uint64_t madeBy_ = 0;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace Engine
