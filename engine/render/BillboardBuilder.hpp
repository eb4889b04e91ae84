#pragma once

#include <vector>

#include "engine/render/BlendVertex.hpp"

namespace Engine {

class ParticleSystem;
class TrailRenderer;

// The camera-facing geometry of particles and trails, built on the CPU into a vertex list that is
// streamed to the GPU once a frame. Appending only grows the list when it runs out of room.
class BillboardBuilder {
public:
    // Where the camera is and how it is turned (its world axes).
    struct View {
        Vector3 position;
        Vector3 right;
        Vector3 up;
        Vector3 forward;
        bool orthographic = false;
    };

    // Two triangles (six vertices) for each live particle: a square facing the camera, as wide as
    // the particle's size, in its colour now.
    static void AppendParticles(const ParticleSystem& system, const View& view,
                                std::vector<BlendVertex>& out);
    // A triangle strip along the trail's points, oldest first: two vertices a point, turned to
    // face the camera, as wide as startWidth at age 0 narrowing to endWidth at the trail's time,
    // coloured by the gradient at the same fraction of the age. Nothing for fewer than two points.
    // Returns the number of vertices appended.
    static int AppendTrail(const TrailRenderer& trail, const View& view, std::vector<BlendVertex>& out);
};

}  // namespace Engine
