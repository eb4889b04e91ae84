#pragma once

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <vector>

#include "engine/core/Runtime.hpp"

namespace Engine {

class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;

// What the renderer draws in one Runtime: the mesh renderers, sprite renderers, particle systems
// and trails that are active and enabled, each kind in the order it was enabled. They join in
// OnEnable and leave in OnDisable (which also runs before a destruction), so a frame never
// searches the scene and never meets a destroyed component.
class DrawableRegistry : public Subsystem {
public:
    // Room for far more drawables of each kind than a scene of this game shows at once: a pooled
    // object enabled when more are out than ever before then allocates nothing.
    explicit DrawableRegistry(Runtime& /*runtime*/) {
        std::apply([](auto&... list) { (list.reserve(roomPerKind), ...); }, lists_);
    }

    // T is one of the four drawable kinds.
    template <class T>
    void Add(T& drawable) {
        std::vector<T*>& list = std::get<std::vector<T*>>(lists_);
        if (std::find(list.begin(), list.end(), &drawable) == list.end()) {
            list.push_back(&drawable);
        }
    }
    template <class T>
    void Remove(const T& drawable) {
        std::erase(std::get<std::vector<T*>>(lists_), &drawable);
    }
    template <class T>
    const std::vector<T*>& All() const {
        return std::get<std::vector<T*>>(lists_);
    }

    // The registry of the current Runtime, created on first use.
    static DrawableRegistry& Current();
    // The current Runtime's registry, or nullptr when nothing has joined one yet (or no Runtime).
    static DrawableRegistry* Find();

private:
    static constexpr std::size_t roomPerKind = 256;

    std::tuple<std::vector<MeshRenderer*>, std::vector<SpriteRenderer*>, std::vector<ParticleSystem*>,
               std::vector<TrailRenderer*>>
        lists_;
};

}  // namespace Engine
