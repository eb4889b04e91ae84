#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/SceneManager.hpp"

namespace Engine {

// Letting go of loaded data that nothing in a loaded scene refers to any more, after a scene
// switch. The data assets themselves live for the whole run; what goes is what was made from them
// for drawing (the renderer's textures of pictures no sprite renderer, image or material of a
// loaded scene names). The request is an operation done at the next frame: then the release count
// grows, and each holder drops its unreferenced data the next time it is used (the renderer before
// it draws), so nothing is freed under a frame that is being drawn.
class Resources {
public:
    Resources() = delete;

    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Releases done so far in the current Runtime (0 without one).
    static std::uint64_t releaseCount();

private:
    struct State;
    static void Finish(AsyncOperation& operation);
};

}  // namespace Engine
