#pragma once

#include "engine/render/Mesh.hpp"
#include "engine/render/MeshGeometry.hpp"

namespace Engine {

// Builds the procedural shapes on the CPU, once, with smooth normals where the surface is smooth
// and sharp edges where it is not. Every shape is centred on the origin at the size of the
// collider that goes with it: the box and the rounded box fill [-0.5, 0.5]^3 (BoxCollider's unit
// size), the sphere has diameter 1 (SphereCollider's radius 0.5), the capsule is 2 tall along y
// with radius 0.5 (CapsuleCollider's defaults), the cylinder and the cone stand along y, 1 tall,
// with base radius 0.5 (the cone's apex at +y), the pillar is the box and the coin stands like the
// cylinder, its two faces at y = -0.5 and 0.5. Every mesh is closed. Texture coordinates put v = 0
// at the bottom of a picture (OpenGL's order) and are not mirrored seen from outside.
class MeshBuilder {
public:
    static MeshGeometry Build(MeshShape shape);

    static MeshGeometry Box();
    static MeshGeometry Sphere(int segments = 32, int rings = 16);
    static MeshGeometry Capsule(int segments = 32, int capRings = 8);
    static MeshGeometry Cylinder(int segments = 32);
    static MeshGeometry Cone(int segments = 32);
    // edgeRadius rounds the edges and corners; edgeSteps is the number of facets around each edge.
    static MeshGeometry RoundedBox(float edgeRadius = 0.08f, int edgeSteps = 4);
    // A struck coin on the cylinder's bounds: on each face a raised rim (a sloped inner wall, a
    // flat top, a chamfer down to the edge) around a field sunk by a fifth of the thickness; the
    // relief on the field is shading (MeshPass), not geometry.
    static MeshGeometry Coin(int segments = 40);
    // A unit square on the x-y plane facing -z (a camera looking along +z), for pictures: u runs
    // along +x and v along +y.
    static MeshGeometry Quad();

    // The radius of the smallest origin-centred sphere holding every vertex.
    static float BoundingRadius(const MeshGeometry& geometry);
};

}  // namespace Engine
