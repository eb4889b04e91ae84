#include "engine/render/MeshPass.hpp"

#include <algorithm>
#include <cmath>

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
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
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

void main() {
    vec3 normal = normalize(vNormal);
    vec3 toEye = uOrthographic ? -uCameraForward : normalize(uCameraPosition - vWorldPosition);
    vec3 albedo = ToLinear(uColor.rgb);
    if (uTextured) {
        albedo *= ToLinear(texture(uTexture, vUv).rgb);
    }
    float wrapped = dot(normal, uToSun) * 0.5 + 0.5;
    // Ambient a little stronger from above than from below, so undersides read as undersides.
    vec3 light = uAmbient * (0.8 + 0.2 * normal.y) + uSunColor * (wrapped * wrapped);
    float rim = pow(1.0 - clamp(dot(normal, toEye), 0.0, 1.0), 3.0) * 0.3;
    vec3 rimLight = rim * (uAmbient + 0.5 * uSunColor) * mix(albedo, vec3(1.0), 0.5);
    vec3 color = albedo * light + rimLight + ToLinear(uEmission);
    fragColor = vec4(ToDisplay(color), 1.0);
}
)";

constexpr MeshShape kShapes[] = {MeshShape::Box,      MeshShape::Sphere, MeshShape::Capsule,
                                 MeshShape::Cylinder, MeshShape::Cone,   MeshShape::RoundedBox};

float LargestAxis(const Matrix4x4& model) {
    return std::sqrt(std::max({model.GetColumn(0).sqrMagnitude(), model.GetColumn(1).sqrMagnitude(),
                               model.GetColumn(2).sqrMagnitude()}));
}

}  // namespace

MeshPass::MeshPass() : program_(std::make_unique<GlProgram>("lit mesh", kVertexSource, kFragmentSource)) {
    for (MeshShape shape : kShapes) {
        meshes_[static_cast<std::size_t>(shape)] = std::make_unique<GlMesh>(MeshBuilder::Build(shape));
    }
    const GlProgram& p = *program_;
    locations_ = {p.Uniform("uModel"),       p.Uniform("uNormalMatrix"),   p.Uniform("uViewProjection"),
                  p.Uniform("uColor"),       p.Uniform("uEmission"),       p.Uniform("uTextured"),
                  p.Uniform("uTexture"),     p.Uniform("uToSun"),          p.Uniform("uSunColor"),
                  p.Uniform("uAmbient"),     p.Uniform("uCameraPosition"), p.Uniform("uCameraForward"),
                  p.Uniform("uOrthographic")};
    items_.reserve(1024);
}

MeshPass::~MeshPass() = default;

void MeshPass::Draw(const FrameView& frame, const std::vector<MeshRenderer*>& renderers,
                    TextureCache& textures, const Lighting& lighting, RenderStats& stats) {
    items_.clear();
    for (const MeshRenderer* renderer : renderers) {
        if (renderer->mesh == nullptr) {
            continue;
        }
        const auto shape = static_cast<std::size_t>(renderer->mesh->shape);
        if (shape >= meshes_.size()) {
            continue;
        }
        const GlMesh& mesh = *meshes_[shape];
        const Matrix4x4 model = FrameView::LocalToWorld(renderer->transform());
        const Vector3 centre = frame.view.MultiplyPoint(model.GetColumn(3));
        if (!frame.SphereVisible(centre, mesh.boundingRadius() * LargestAxis(model))) {
            continue;
        }
        const Material* material = renderer->sharedMaterial();
        items_.push_back(
            {&mesh, material != nullptr ? material : &unassigned_, model, centre.z, static_cast<int>(shape)});
    }
    if (items_.empty()) {
        return;
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        return a.shape != b.shape ? a.shape < b.shape : a.depth < b.depth;
    });

    program_->Use();
    glUniformMatrix4fv(locations_.viewProjection, 1, GL_FALSE, frame.viewProjection.m.data());
    glUniform3f(locations_.toSun, lighting.toSun.x, lighting.toSun.y, lighting.toSun.z);
    glUniform3f(locations_.sunColor, lighting.sunColor.r, lighting.sunColor.g, lighting.sunColor.b);
    glUniform3f(locations_.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    glUniform3f(locations_.cameraPosition, frame.position.x, frame.position.y, frame.position.z);
    glUniform3f(locations_.cameraForward, frame.forward.x, frame.forward.y, frame.forward.z);
    glUniform1i(locations_.orthographic, frame.orthographic ? 1 : 0);
    glUniform1i(locations_.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Outward faces wind clockwise on screen: the view space has x right, y up and z forward.
    bool mirrored = false;
    glFrontFace(GL_CW);

    const GlMesh* bound = nullptr;
    for (const Item& item : items_) {
        if (item.mesh != bound) {
            glBindVertexArray(item.mesh->vertexArray());
            bound = item.mesh;
        }
        // A negative scale turns the mesh inside out; so must the winding.
        const bool flips = item.model.Determinant3x3() < 0.0f;
        if (flips != mirrored) {
            glFrontFace(flips ? GL_CCW : GL_CW);
            mirrored = flips;
        }
        const std::array<float, 9> normalMatrix = item.model.NormalMatrix();
        glUniformMatrix4fv(locations_.model, 1, GL_FALSE, item.model.m.data());
        glUniformMatrix3fv(locations_.normalMatrix, 1, GL_FALSE, normalMatrix.data());
        const Material& material = *item.material;
        glUniform4f(locations_.color, material.color.r, material.color.g, material.color.b, material.color.a);
        glUniform3f(locations_.emission, material.emission.r, material.emission.g, material.emission.b);
        const GlTexture* texture = material.texture != nullptr ? textures.Find(*material.texture) : nullptr;
        glUniform1i(locations_.textured, texture != nullptr ? 1 : 0);
        if (texture != nullptr) {
            glBindTexture(GL_TEXTURE_2D, texture->id());
        }
        item.mesh->Draw();
        stats.drawCalls += 1;
        stats.triangles += item.mesh->triangleCount();
    }
    glFrontFace(GL_CCW);
}

}  // namespace Engine
