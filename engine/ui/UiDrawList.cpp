/*
 * Turns quads into the vertex and batch lists. AddRect builds corner and uv arrays for AddQuad,
 * which drops or cuts the quad against the current clip, joins or opens a batch and appends four
 * vertices. Batches refer to quads by index, so both lists must grow together and in drawing
 * order.
 */
#include "engine/ui/UiDrawList.hpp"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Clamps, then rounds to nearest: 0.5 gives 127.5 and so 128, and values above 1 give 255.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void UiDrawList::AddQuad(const Vector2 (&corners)[4], const Vector2 (&uvs)[4], Color color, Mode mode,
                         const Sprite* texture) {
    if (clipping) {
        Vector2 low = corners[0];
        Vector2 high = corners[0];
        for (const Vector2& corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        // Touching edges count as outside: a quad ending at x = 100 is dropped by a clip that
        // starts there.
        if (high.x <= clipMin.x || low.x >= clipMax.x || high.y <= clipMin.y || low.y >= clipMax.y) {
            return;
        }
        // Exact compares are enough, since AddRect copies the same float into both corners of an
        // edge.
        const bool axisAligned = corners[0].y == corners[1].y && corners[1].x == corners[2].x &&
                                 corners[2].y == corners[3].y && corners[3].x == corners[0].x;
        if (axisAligned &&
            (low.x < clipMin.x || low.y < clipMin.y || high.x > clipMax.x || high.y > clipMax.y)) {
            // Corners go lower-left, lower-right, upper-right, upper-left: cut the edges, and the uvs
            // in proportion.
            const Vector2 min{std::max(corners[0].x, clipMin.x), std::max(corners[0].y, clipMin.y)};
            const Vector2 max{std::min(corners[2].x, clipMax.x), std::min(corners[2].y, clipMax.y)};
            const auto at = [&](float from, float to, float value) {
                return to != from ? (value - from) / (to - from) : 0.0f;
            };
            // These are the fractions of the quad where the cut begins and ends. A quad from x = 0
            // to 100 under a clip starting at 25 has fx0 = 0.25, so uvs running from 0 to 1 now
            // start at 0.25.
            const float fx0 = at(corners[0].x, corners[2].x, min.x);
            const float fx1 = at(corners[0].x, corners[2].x, max.x);
            const float fy0 = at(corners[0].y, corners[2].y, min.y);
            const float fy1 = at(corners[0].y, corners[2].y, max.y);
            const Vector2 uvMin{uvs[0].x + (uvs[2].x - uvs[0].x) * fx0,
                                uvs[0].y + (uvs[2].y - uvs[0].y) * fy0};
            const Vector2 uvMax{uvs[0].x + (uvs[2].x - uvs[0].x) * fx1,
                                uvs[0].y + (uvs[2].y - uvs[0].y) * fy1};
            const Vector2 cut[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
            const Vector2 cutUvs[4] = {
                {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
            // Switched off so that the cut quad goes straight to batching, then back on for the
            // quads that follow under the same clip.
            clipping = false;
            AddQuad(cut, cutUvs, color, mode, texture);
            clipping = true;
            return;
        }
    }
    const Sprite* key = mode == Textured ? texture : nullptr;
    // A new batch opens only when two different sprite textures meet. Flat, sprite A, text, sprite
    // B makes two batches, the first with three quads.
    if (batches.empty() ||
        (key != nullptr && batches.back().texture != nullptr && batches.back().texture != key)) {
        batches.push_back({key, quadCount(), 0});
    } else if (key != nullptr) {
        // A batch opened by flat or text quads takes the texture of the first sprite quad to join
        // it.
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
