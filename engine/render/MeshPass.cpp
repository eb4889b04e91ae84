/*
 * Draws the lit meshes of a frame with OpenGL. The constructor compiles one program per surface
 * style from a shared shader source and turns each procedural shape into a GlMesh, so a current GL
 * context must exist by then. Each frame, Draw filters the renderers into items_, sorts them, then
 * walks the sorted list, changing program, vertex array and winding only where an item differs
 * from the one before. The shape number ties it together: it indexes meshes_, selects the program
 * through SurfaceOf and sets the place in the order through DrawOrderOf. The programs and meshes
 * last as long as the pass, while the contents of items_ serve a single Draw.
 */
#include "engine/render/MeshPass.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <epoxy/gl.h>

#include "engine/render/FrameView.hpp"
#include "engine/render/GlMesh.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureCache.hpp"

namespace Engine {

namespace {

// The attribute locations 0, 1 and 2 follow the field order of MeshVertex: position, normal, uv.
// The normal is left unnormalised here because interpolation across a triangle would shorten it
// anyway; the fragment shader normalises it. vLocal and vLocalNormal pass on the untransformed
// values, from which the pillar and coin surfaces work out their details.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocal;
out vec3 vLocalNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vLocal = aPosition;
    vLocalNormal = aNormal;
    gl_Position = uViewProjection * world;
}
)";

// Surfaces: 0 plain; 1 pillar (a lighter cap slab with a shadowed groove under it, bevelled
// edges that catch a highlight, a faint grain and strata, a little darker further down); 2 coin
// (metal: a faceted star in relief on the field, a mirror-like reflection of a bright sky above
// a darker ground, and a sharp highlight that slides over the rim and facets as the coin turns).
// The details are measured in world units on the object's own axes, so they keep their size on
// pillars of any height and stay put on moving ones.
// Compiled once per surface, with SURFACE defined to its number, so a plain mesh never pays for
// the others' detail.
constexpr const char* kFragmentSource = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
in vec3 vLocalNormal;
uniform mat4 uModel;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform bool uOrthographic;
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToDisplay(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }

// The object's axes in the world, unit length (a flattened axis keeps a usable direction).
vec3 Axis(int i) { return uModel[i].xyz / max(length(uModel[i].xyz), 1e-6); }
vec3 Scale() { return vec3(length(uModel[0].xyz), length(uModel[1].xyz), length(uModel[2].xyz)); }

float Hash(ivec2 cell) {
    uint h = uint(cell.x) * 73856093u ^ uint(cell.y) * 19349663u;
    h = (h ^ (h >> 13u)) * 1274126177u;
    h ^= h >> 16u;
    return float(h & 0xffffu) / 65535.0;
}

// Smooth value noise in [0, 1].
float Noise(vec2 p) {
    ivec2 cell = ivec2(floor(p));
    vec2 f = fract(p);
    vec2 w = f * f * (3.0 - 2.0 * f);
    float a = mix(Hash(cell), Hash(cell + ivec2(1, 0)), w.x);
    float b = mix(Hash(cell + ivec2(0, 1)), Hash(cell + ivec2(1, 1)), w.x);
    return mix(a, b, w.y);
}

// The pillar's normal, albedo and shade (the share of all light that reaches into its groove): p is
// the point on the object's axes in world units (centred), halfSize half the object's size, n the
// face's own axis.
void Pillar(vec3 p, vec3 halfSize, vec3 n, inout vec3 normal, inout vec3 albedo, out float shade) {
    const float bevel = 0.2;
    const float capHeight = 0.6;
    const float groove = 0.14;
    vec3 across = vec3(1.0) - abs(n);
    vec3 toEdge = halfSize - abs(p);
    // 45 degree bevels on the edges round this face; the top edge's is the one that shows most.
    vec3 onBevel = (1.0 - smoothstep(0.6 * bevel, bevel, toEdge)) * across;
    vec3 bend = onBevel * sign(p);
    float highlight = max(max(onBevel.x, onBevel.y), onBevel.z);
    float fromTop = halfSize.y - p.y;
    bool side = abs(n.y) < 0.5;
    shade = 1.0;
    if (side) {
        // Under the cap slab a narrow groove faces downwards, so it falls into shadow.
        float inGroove = smoothstep(capHeight, capHeight + 0.03, fromTop) *
                         (1.0 - smoothstep(capHeight + groove - 0.03, capHeight + groove, fromTop));
        bend.y -= 1.2 * inGroove;
        shade = mix(1.0, 0.6, inGroove);
        albedo *= fromTop < capHeight ? 1.08 : 1.0;
        // Lower down the column gathers less light, so its foot never glows like its top.
        albedo *= mix(0.78, 1.0, exp(-fromTop / 16.0));
    }
    normal = normalize(normal + Axis(0) * bend.x + Axis(1) * bend.y + Axis(2) * bend.z);
    // Grain on the face's own plane, and strata across the column.
    vec2 plane = side ? vec2(abs(n.x) > 0.5 ? p.z : p.x, p.y) : p.xz;
    float grain = Noise(plane * vec2(2.4, 1.2));
    float strata = side ? 0.5 + 0.5 * sin(p.y * 2.3 + 1.5 * grain) : 0.5;
    albedo *= 0.9 + 0.16 * grain + 0.04 * strata;
    albedo = mix(albedo, vec3(1.0), 0.3 * highlight);
}

// The tilt of a five-pointed star's facets at q on the face (the star's first point along +y), in
// the face's plane; zero off the star. Each point is two flat facets that fall from the ridge
// towards the star's edge, so the normal leans out across that edge.
vec2 StarTilt(vec2 q) {
    const float outer = 0.27;
    const float inner = 0.115;
    const float sector = 6.2831853 / 5.0;
    float rho = length(q);
    float theta = atan(q.x, q.y);
    float offset = mod(theta + 0.5 * sector, sector) - 0.5 * sector;
    float turn = offset < 0.0 ? -1.0 : 1.0;
    float a = abs(offset);
    vec2 point = rho * vec2(cos(a), sin(a));
    vec2 tip = vec2(outer, 0.0);
    vec2 valley = inner * vec2(cos(0.5 * sector), sin(0.5 * sector));
    vec2 edge = valley - tip;
    vec2 outward = normalize(vec2(edge.y, -edge.x));
    if (dot(point - tip, outward) > 0.0) {
        return vec2(0.0);
    }
    // Back from the point's own frame (x towards the tip) to the face's.
    float tipAngle = theta - offset;
    vec2 towardsTip = vec2(sin(tipAngle), cos(tipAngle));
    vec2 aroundTip = vec2(cos(tipAngle), -sin(tipAngle));
    return outward.x * towardsTip + turn * outward.y * aroundTip;
}

void main() {
    vec3 normal = normalize(vNormal);
    vec3 toEye = uOrthographic ? -uCameraForward : normalize(uCameraPosition - vWorldPosition);
    vec3 albedo = ToLinear(uColor.rgb);
    if (uTextured) {
        albedo *= ToLinear(texture(uTexture, vUv).rgb);
    }
    vec3 emission = ToLinear(uEmission);
    float shade = 1.0;
#if SURFACE == 1
    vec3 scale = Scale();
    Pillar(vLocal * scale, 0.5 * scale, vLocalNormal, normal, albedo, shade);
#elif SURFACE == 2
    {
        bool onField = abs(vLocalNormal.y) > 0.99 && length(vLocal.xz) < 0.301;
        if (onField) {
            // The star's first point towards the coin's -z, which the coin template turns upwards.
            vec2 tilt = StarTilt(vec2(vLocal.x, -vLocal.z));
            normal = normalize(normal + 0.9 * (Axis(0) * tilt.x - Axis(2) * tilt.y));
        }
        // A glow would flatten the relief; metal shows its light instead.
        emission *= 0.3;
    }
#endif
    float wrapped = dot(normal, uToSun) * 0.5 + 0.5;
    // Ambient a little stronger from above than from below, so undersides read as undersides.
    vec3 light = uAmbient * (0.8 + 0.2 * normal.y) + uSunColor * (wrapped * wrapped);
    float rim = pow(1.0 - clamp(dot(normal, toEye), 0.0, 1.0), 3.0) * 0.3;
    vec3 rimLight = rim * (uAmbient + 0.5 * uSunColor) * mix(albedo, vec3(1.0), 0.5);
#if SURFACE == 2
    vec3 mirrored = reflect(-toEye, normal);
    float sky = smoothstep(-0.35, 0.65, mirrored.y);
    vec3 reflection = albedo * mix(0.18, 1.35, sky);
    float glint = pow(max(dot(normal, normalize(uToSun + toEye)), 0.0), 60.0);
    vec3 color = albedo * light * 0.45 + reflection * 0.55 + uSunColor * mix(albedo, vec3(1.0), 0.5) * 1.6 * glint;
#else
    vec3 color = albedo * light + rimLight;
#endif
    fragColor = vec4(ToDisplay(color * shade + emission), 1.0);
}
)";

// The constructor fills one slot of meshes_ per entry, and Draw dereferences the slot of a
// renderer's shape without a null test, so a new enumerator must be added here too. The order is
// free, since slots are found by enum value.
constexpr MeshShape kShapes[] = {MeshShape::Box,      MeshShape::Sphere, MeshShape::Capsule,
                                 MeshShape::Cylinder, MeshShape::Cone,   MeshShape::RoundedBox,
                                 MeshShape::Pillar,   MeshShape::Coin};

// The shader's surface for each shape (see kFragmentSource), an index of programs_.
std::size_t SurfaceOf(int shape) {
    // The numbers returned must agree with the SURFACE tests in the fragment source and with the
    // order of names in the constructor. A shape without a case gets the plain surface.
    switch (static_cast<MeshShape>(shape)) {
        case MeshShape::Pillar:
            return 1;
        case MeshShape::Coin:
            return 2;
        default:
            return 0;
    }
}

// Pillars first: they cover most of the picture, so what they hide is never shaded.
int DrawOrderOf(int shape) {
    // Box is 0, the lowest enumerator, so -1 puts pillars ahead of it. The other shapes keep their
    // enum order, from Box at 0 to Coin at 7.
    return static_cast<MeshShape>(shape) == MeshShape::Pillar ? -1 : shape;
}

// How much a model matrix of rotation and scale can stretch a sphere around the mesh's origin: the
// length of its longest axis column.
float LargestAxis(const Matrix4x4& model) {
    // Taking the maximum of the squares first needs only one root. A scale of (2, 3, 1) gives
    // max(4, 9, 1) = 9, so 3; signs drop out, so a mirrored axis counts by its size.
    return std::sqrt(std::max({model.GetColumn(0).sqrMagnitude(), model.GetColumn(1).sqrMagnitude(),
                               model.GetColumn(2).sqrMagnitude()}));
}

}  // namespace

MeshPass::MeshPass() {
    // Indexed by surface number, so there must be at least as many names as programs_ has
    // elements.
    constexpr const char* names[] = {"lit mesh", "lit pillar", "lit coin"};
    for (std::size_t surface = 0; surface < programs_.size(); ++surface) {
        // GLSL wants #version ahead of everything but comments and white space, so the version
        // line is put on here, with the define after it, and kFragmentSource carries neither.
        const std::string fragment =
            "#version 330 core\n#define SURFACE " + std::to_string(surface) + "\n" + kFragmentSource;
        Program& program = programs_[surface];
        program.program = std::make_unique<GlProgram>(names[surface], kVertexSource, fragment.c_str());
        const GlProgram& p = *program.program;
        // The values are matched to the fields of Locations by position, so this order must follow
        // their declaration. Each program needs its own set, because linking assigns locations per
        // program.
        program.locations = {
            p.Uniform("uModel"),       p.Uniform("uNormalMatrix"),   p.Uniform("uViewProjection"),
            p.Uniform("uColor"),       p.Uniform("uEmission"),       p.Uniform("uTextured"),
            p.Uniform("uTexture"),     p.Uniform("uToSun"),          p.Uniform("uSunColor"),
            p.Uniform("uAmbient"),     p.Uniform("uCameraPosition"), p.Uniform("uCameraForward"),
            p.Uniform("uOrthographic")};
    }
    for (MeshShape shape : kShapes) {
        // Pillar and Box build the same geometry but get a GlMesh each, so that a slot can be
        // found directly from the shape.
        meshes_[static_cast<std::size_t>(shape)] = std::make_unique<GlMesh>(MeshBuilder::Build(shape));
    }
    // Room for 1024 items up front; a fuller frame makes the vector grow, and it keeps that
    // capacity afterwards.
    items_.reserve(1024);
}

// Defined here, where GlMesh and GlProgram are complete types, as unique_ptr requires in order to
// delete them.
MeshPass::~MeshPass() = default;

// Works in two stages: collect and sort what is visible, then draw it. The pointers in renderers
// must not be null, though their mesh or material may be. The counts are added to stats, which is
// not reset here. On return depth testing, depth writes and back-face culling are still on and
// blending is off, so whatever draws next must set what it needs.
void MeshPass::Draw(const FrameView& frame, const std::vector<MeshRenderer*>& renderers,
                    TextureCache& textures, const Lighting& lighting, RenderStats& stats) {
    // Items hold raw pointers to meshes and materials, so they are rebuilt on every call; clear()
    // keeps the allocated memory.
    items_.clear();
    for (const MeshRenderer* renderer : renderers) {
        if (renderer->mesh == nullptr) {
            continue;
        }
        const auto shape = static_cast<std::size_t>(renderer->mesh->shape);
        // A negative enum value turns into a huge number in the cast to size_t, so this one
        // comparison rejects values on both sides of the range.
        if (shape >= meshes_.size()) {
            continue;
        }
        const GlMesh& mesh = *meshes_[shape];
        const Matrix4x4 model = FrameView::LocalToWorld(renderer->transform());
        // Column 3 of the model matrix is its translation, the place where the mesh's own origin
        // lands. Bounding radii are measured from that origin, so this is the sphere's centre,
        // here in view space.
        const Vector3 centre = frame.view.MultiplyPoint(model.GetColumn(3));
        // The unit box has a bounding radius of sqrt(0.75), about 0.87; scaled by (2, 3, 1) it is
        // tested as a sphere of radius 2.6. The sphere ignores the mesh's orientation, so it can
        // keep an object whose triangles are all outside the view.
        if (!frame.SphereVisible(centre, mesh.boundingRadius() * LargestAxis(model))) {
            continue;
        }
        const Material* material = renderer->sharedMaterial();
        // A renderer without a material borrows unassigned_, a member of the pass, so
        // item.material is never null in the loop below. centre.z is the distance along the
        // camera's forward axis, which serves as the sort depth.
        items_.push_back({&mesh, material != nullptr ? material : &unassigned_, model, centre.z,
                          static_cast<int>(shape), DrawOrderOf(static_cast<int>(shape))});
    }
    // With nothing to draw, GL state is left as it was.
    if (items_.empty()) {
        return;
    }
    // Within a draw order the nearest item goes first, so the depth test can reject what lies
    // behind it before shading. Pillars at depths 9 and 4 and a box at 2 are drawn as pillar 4,
    // pillar 9, box 2: the draw order outranks depth. Items equal in both may come out in either
    // order.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.drawOrder != b.drawOrder ? a.drawOrder < b.drawOrder : a.depth < b.depth;
    });

    // glBindTexture acts on the active unit, and the sampler uniform is set to unit 0 below, so
    // the two must match.
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    // With GL_LESS, of two surfaces at the same depth the one drawn first stays.
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    // Meshes are drawn opaque: the fragment shader writes alpha 1 and reads only the rgb of the
    // material's colour.
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces wind clockwise on screen: the view space has x right, y up and z forward.
    bool mirrored = false;
    // Must agree with the starting value of mirrored, because the loop sets the winding only when
    // an item differs from it.
    glFrontFace(GL_CW);

    // Both start as null, so the first item binds its program and its vertex array.
    const GlMesh* bound = nullptr;
    const Program* used = nullptr;
    for (const Item& item : items_) {
        // Items are sorted by shape, so each program is taken up once a frame at most.
        const Program& program = programs_[SurfaceOf(item.shape)];
        const Locations& locations = program.locations;
        // Uniform values are stored in the program object, so the camera and light values must be
        // set again for each program taken up. In a frame with every shape the surfaces run 1 for
        // the pillars, 0 for Box to RoundedBox, then 2 for the coins.
        if (&program != used) {
            program.program->Use();
            // GL_FALSE means no transpose: Matrix4x4 is already stored column by column.
            glUniformMatrix4fv(locations.viewProjection, 1, GL_FALSE, frame.viewProjection.m.data());
            glUniform3f(locations.toSun, lighting.toSun.x, lighting.toSun.y, lighting.toSun.z);
            glUniform3f(locations.sunColor, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
            glUniform3f(locations.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
            glUniform3f(locations.cameraPosition, frame.position.x, frame.position.y, frame.position.z);
            glUniform3f(locations.cameraForward, frame.forward.x, frame.forward.y, frame.forward.z);
            glUniform1i(locations.orthographic, frame.orthographic ? 1 : 0);
            // A sampler uniform takes the number of a texture unit, not a texture's id.
            glUniform1i(locations.texture, 0);
            used = &program;
        }
        // The plain shapes share a program but not a vertex array, so this is tracked apart from
        // the program.
        if (item.mesh != bound) {
            glBindVertexArray(item.mesh->vertexArray());
            bound = item.mesh;
        }
        // A negative scale turns the mesh inside out; so must the winding.
        const bool flips = item.model.Determinant3x3() < 0.0f;
        // A scale of (-1, 1, 1) has determinant -1 and switches to counterclockwise. Two negative
        // axes, as in (-1, 1, -1), give +1: that is a half turn, not a mirror, and the winding
        // stays clockwise.
        if (flips != mirrored) {
            glFrontFace(flips ? GL_CCW : GL_CW);
            mirrored = flips;
        }
        // The model matrix itself would tilt normals under an uneven scale. For a scale of (2, 1,
        // 1) this matrix multiplies a normal's x by 0.5 instead of 2, which keeps it perpendicular
        // to the stretched surface.
        const std::array<float, 9> normalMatrix = item.model.NormalMatrix();
        glUniformMatrix4fv(locations.model, 1, GL_FALSE, item.model.m.data());
        glUniformMatrix3fv(locations.normalMatrix, 1, GL_FALSE, normalMatrix.data());
        const Material& material = *item.material;
        glUniform4f(locations.color, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform3f(locations.emission, material.emission.r, material.emission.g, material.emission.b);
        // Find can come back with null; the item is then drawn in its material's colour alone,
        // just like one without a texture.
        const GlTexture* texture = material.texture != nullptr ? textures.Find(*material.texture) : nullptr;
        glUniform1i(locations.textured, texture != nullptr ? 1 : 0);
        // When there is no texture the previous item's stays bound, but uTextured is 0, so the
        // shader leaves it out of the colour.
        if (texture != nullptr) {
            glBindTexture(GL_TEXTURE_2D, texture->id());
        }
        item.mesh->Draw();
        stats.drawCalls += 1;
        stats.triangles += item.mesh->triangleCount();
    }
    // Counterclockwise is OpenGL's default. Restoring it keeps the clockwise convention, and the
    // flip of a mirrored last item, from reaching later drawing.
    glFrontFace(GL_CCW);
}

}  // namespace Engine
