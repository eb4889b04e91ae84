#include "engine/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UiDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, Mode mode,
                         const Sprite* texture) {
    const Sprite* key = mode == Textured ? texture : nullptr;
    if (batches.empty() ||
        (key != nullptr && batches.back().texture != nullptr && batches.back().texture != key)) {
        batches.push_back({key, quadCount(), 0});
    } else if (key != nullptr) {
        batches.back().texture = key;
    }
    ++batches.back().quadCount;
    const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({corners[i].x,
                            corners[i].y,
                            uvs[i].x,
                            uvs[i].y,
                            {rgba[0], rgba[1], rgba[2], rgba[3]},
                            mode,
                            {0, 0, 0}});
    }
}

void UiDrawList::AddRect(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color, Mode mode,
                         const Sprite* texture) {
    const Vector2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const Vector2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
    AddQuad(corners, uvs, color, mode, texture);
}

}  // namespace Engine
