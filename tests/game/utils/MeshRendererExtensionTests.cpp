/*
 * Checks a visibility test that takes a mesh renderer and a camera and answers whether the
 * renderer's world box reaches into the camera's view. A table of placements runs through one
 * loop, which builds a runtime, a camera and a shape for each row and compares the answer with the
 * expected one. Clip planes, field of view and aspect stay fixed, so the expected answers can be
 * worked out by hand. A second test covers null arguments and the message they give.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Asset.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/utils/MeshRendererExtension.hpp"

using Engine::Vector3;
using VeltranUtils::MeshRenderer::MeshRendererExtension;

namespace {

// One row of the table. The description goes into the trace, so a failing row can be told from the
// others; the Euler angles are in degrees.
struct VisibilityCase {
    const char* description;
    bool orthographic;
    Vector3 cameraEuler;
    Engine::Vector2 lensShift;
    Engine::MeshShape shape;
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
    bool visible;
};

// The camera stands at the origin: fov 90 and aspect 0.5 make the view at distance z span
// x in [-z / 2, z / 2] and y in [-z, z]; the orthographic one spans x in [-2.5, 2.5], y in [-5, 5];
// near 1, far 50.
TEST(MeshRendererExtension, TheWorldBoxAgainstTheSixPlanesOfTheView) {
    // A unit box reaches 0.5 from its centre. At x 5.8 and z 10 it starts at 5.3, outside even the
    // limit of 5.25 at its back face, z 10.5; turned by 45 degrees it reaches about 0.707 and
    // starts at 5.09, inside again. A lens shift of 0.3 moves the view by 0.3 of its width, 3
    // units at z 10, so it spans x from -2 to 8. With its centre at z 50.4 the front face lies at
    // 49.9, just within the far plane.
    const VisibilityCase cases[] = {
        {"straight ahead", false, {}, {}, Engine::MeshShape::Box, {0, 0, 10}, {}, Vector3::one(), true},
        {"behind the camera", false, {}, {}, Engine::MeshShape::Box, {0, 0, -10}, {}, Vector3::one(), false},
        {"past the far plane", false, {}, {}, Engine::MeshShape::Box, {0, 0, 51}, {}, Vector3::one(), false},
        {"reaching back over the far plane",
         false,
         {},
         {},
         Engine::MeshShape::Box,
         {0, 0, 50.4f},
         {},
         Vector3::one(),
         true},
        {"before the near plane",
         false,
         {},
         {},
         Engine::MeshShape::Box,
         {0, 0, 0.3f},
         {},
         {0.2f, 0.2f, 0.2f},
         false},
        {"beside the view", false, {}, {}, Engine::MeshShape::Box, {6, 0, 10}, {}, Vector3::one(), false},
        {"its edge over the side plane",
         false,
         {},
         {},
         Engine::MeshShape::Box,
         {5.4f, 0, 10},
         {},
         Vector3::one(),
         true},
        {"a turned box reaches further",
         false,
         {},
         {},
         Engine::MeshShape::Box,
         {5.8f, 0, 10},
         {0, 45, 0},
         Vector3::one(),
         true},
        {"the same box unturned",
         false,
         {},
         {},
         Engine::MeshShape::Box,
         {5.8f, 0, 10},
         {},
         Vector3::one(),
         false},
        {"a long capsule reaches in from above",
         false,
         {},
         {},
         Engine::MeshShape::Capsule,
         {0, 11.3f, 10},
         {},
         Vector3::one(),
         true},
        {"above the view", false, {}, {}, Engine::MeshShape::Box, {0, 11.3f, 10}, {}, Vector3::one(), false},
        {"the camera turned away",
         false,
         {0, 180, 0},
         {},
         Engine::MeshShape::Box,
         {0, 0, 10},
         {},
         Vector3::one(),
         false},
        {"the camera turned towards it",
         false,
         {0, 90, 0},
         {},
         Engine::MeshShape::Box,
         {10, 0, 0},
         {},
         Vector3::one(),
         true},
        {"a lens shift brings it in",
         false,
         {},
         {0.3f, 0},
         Engine::MeshShape::Box,
         {8, 0, 10},
         {},
         Vector3::one(),
         true},
        {"a lens shift takes it out",
         false,
         {},
         {0.3f, 0},
         Engine::MeshShape::Box,
         {-3, 0, 10},
         {},
         Vector3::one(),
         false},
        {"orthographic: far to the side at any distance",
         true,
         {},
         {},
         Engine::MeshShape::Box,
         {3.1f, 0, 2},
         {},
         Vector3::one(),
         false},
        {"orthographic: near the side",
         true,
         {},
         {},
         Engine::MeshShape::Box,
         {2.9f, 0, 40},
         {},
         Vector3::one(),
         true},
    };
    for (const VisibilityCase& test : cases) {
        SCOPED_TRACE(test.description);
        // A fresh runtime for each row keeps the camera and shape of one row out of the next.
        Engine::Runtime runtime;
        Engine::Camera& camera = Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
        camera.transform().SetRotation(Engine::Quaternion::Euler(test.cameraEuler));
        camera.orthographic = test.orthographic;
        camera.fieldOfView = 90.0f;
        camera.aspect = 0.5f;
        camera.orthographicSize = 5.0f;
        camera.nearClipPlane = 1.0f;
        camera.farClipPlane = 50.0f;
        camera.lensShift = test.lensShift;
        // The renderer is handed a pointer to this local, so the mesh has to stay alive until the
        // check at the end of the loop body.
        Engine::Mesh mesh;
        mesh.shape = test.shape;
        Engine::MeshRenderer& renderer =
            Engine::GameObject::Create("Shape").AddComponent<Engine::MeshRenderer>();
        renderer.mesh = &mesh;
        renderer.transform().SetPosition(test.position);
        renderer.transform().SetRotation(Engine::Quaternion::Euler(test.euler));
        renderer.transform().SetLocalScale(test.scale);
        // The pose and scale are set before this call because the answer depends on the world box
        // they produce together.
        EXPECT_EQ(MeshRendererExtension::CTIsVisibleFrom(&renderer, &camera), test.visible);
    }
}

TEST(MeshRendererExtension, AMissingRendererOrCameraIsNamed) {
    Engine::Runtime runtime;
    Engine::Camera& camera = Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
    Engine::MeshRenderer& renderer = Engine::GameObject::Create("Shape").AddComponent<Engine::MeshRenderer>();
    // Turns the outcome into text, so one comparison covers both that the call throws and which
    // parameter it names. An exception of another type is not caught here and fails the test by
    // itself.
    const auto message = [](const Engine::MeshRenderer* shape, const Engine::Camera* view) -> std::string {
        try {
            MeshRendererExtension::CTIsVisibleFrom(shape, view);
        } catch (const Engine::ArgumentNullException& failure) {
            return failure.what();
        }
        // Reached when nothing was thrown; the text matches none of the expected messages, so the
        // comparison fails and shows it.
        return "no failure";
    };
    EXPECT_EQ(message(nullptr, &camera), "Value cannot be null. (Parameter 'renderer')");
    EXPECT_EQ(message(&renderer, nullptr), "Value cannot be null. (Parameter 'camera')");
    // With both missing, the renderer is the one reported, which fixes the order of the two
    // checks.
    EXPECT_EQ(message(nullptr, nullptr), "Value cannot be null. (Parameter 'renderer')");
}

}  // namespace
