/*
 * Blends between the two keys around t, holding the end colours outside the keys' range; no keys
 * gives white.
 */
#pragma once

#include <vector>

#include "engine/core/Color.hpp"

namespace Engine {

// A colour that changes along t in [0, 1], linear between keys (sorted by time).
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;

    Color Evaluate(float t) const {
        if (keys.empty()) {
            return Color::white();
        }
        if (t <= keys.front().time) {
            return keys.front().color;
        }
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (t <= keys[i].time) {
                const float span = keys[i].time - keys[i - 1].time;
                // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4, a quarter of the way.
                const float local = span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f;
                return Color::Lerp(keys[i - 1].color, keys[i].color, local);
            }
        }
        return keys.back().color;
    }
};

}  // namespace Engine
