#pragma once

#include <string>

#include "engine/core/Color.hpp"
#include "engine/core/Quaternion.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/IntPlugin.hpp"
#include "engine/tween/LinearPlugin.hpp"
#include "engine/tween/RotationPlugin.hpp"
#include "engine/tween/TextPlugin.hpp"

namespace Engine {

// The plugin TweenManager::To uses for a getter returning Value; no specialisation means the
// value type cannot be tweened generically.
template <class Value>
struct PluginFor;

template <>
struct PluginFor<float> {
    using type = LinearPlugin<float>;
};
template <>
struct PluginFor<int> {
    using type = IntPlugin;
};
template <>
struct PluginFor<Vector2> {
    using type = LinearPlugin<Vector2>;
};
template <>
struct PluginFor<Vector3> {
    using type = LinearPlugin<Vector3>;
};
template <>
struct PluginFor<Color> {
    using type = LinearPlugin<Color>;
};
template <>
struct PluginFor<Quaternion> {
    using type = RotationPlugin;
};
template <>
struct PluginFor<std::string> {
    using type = TextPlugin;
};

}  // namespace Engine
