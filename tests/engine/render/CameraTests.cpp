/*
 * Checks how a camera maps between the world and its viewport, and which camera counts as the main
 * one. Viewport x and y run from 0 to 1 across the view, and z is the signed distance along the
 * camera's forward direction. One table of poses and points drives the mapping in both directions,
 * with separate tests for lens shift, round trips and a camera that moves. The remaining tests
 * follow the list of active cameras as they are tagged, disabled, destroyed or made in a nested
 * runtime.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"

using namespace Engine;

namespace {

// Compares with an absolute tolerance per axis and prints the whole vector, so a failure on one
// axis still shows the other two.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual;
}

// A row is read in both directions, so its world and viewport points must determine each other. A
// perspective point at distance 0 would not, since the mapping divides by that distance.
struct ProjectionCase {
    const char* name;
    Vector3 parentPosition;
    Vector3 parentEuler;
    Vector3 cameraPosition;  // local to the parent
    Vector3 cameraEuler;
    bool orthographic;
    float fieldOfView;
    float aspect;
    Vector3 world;
    // In perspective x is 0.5 + 0.5 * (sideways offset / half width), and y likewise with the
    // height. For Quarter the half width is 5 and the half height 10, so (2.5, -5) gives 0.75 and
    // 0.25. Behind the camera the distance is negative, which flips both: 5 / -5 puts x at 0.
    Vector3 viewport;
};

// GoogleTest finds this by the type's namespace and prints the case's name; without it a failing
// case would be shown as raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* out) {
    *out << c.name;
}

// fov 90 makes the half height at distance z equal z; aspect 0.5 makes the half width z / 2.
// Orthographic cases have a half height of 5 (half width 2.5).
const ProjectionCase kProjections[] = {
    {"Centre", {}, {}, {}, {}, false, 90, 0.5f, {0, 0, 10}, {0.5f, 0.5f, 10}},
    {"TopRightCorner", {}, {}, {}, {}, false, 90, 0.5f, {5, 10, 10}, {1, 1, 10}},
    {"BottomLeftCorner", {}, {}, {}, {}, false, 90, 0.5f, {-5, -10, 10}, {0, 0, 10}},
    {"RightEdge", {}, {}, {}, {}, false, 90, 0.5f, {5, 0, 10}, {1, 0.5f, 10}},
    {"TopEdgeFarther", {}, {}, {}, {}, false, 90, 0.5f, {0, 40, 40}, {0.5f, 1, 40}},
    {"Quarter", {}, {}, {}, {}, false, 90, 0.5f, {2.5f, -5, 10}, {0.75f, 0.25f, 10}},
    {"OutsideTheView", {}, {}, {}, {}, false, 90, 0.5f, {10, 30, 10}, {1.5f, 2, 10}},
    {"BehindIsMirrored", {}, {}, {}, {}, false, 90, 0.5f, {5, 10, -10}, {0, 0, -10}},
    {"BehindOnTheAxis", {}, {}, {}, {}, false, 90, 0.5f, {0, 0, -4}, {0.5f, 0.5f, -4}},
    // The default frustum: fov 60, 9:16; at z = 10 the half height is 10 tan 30 = 5.7735.
    {"DefaultFrustumCorner", {}, {}, {}, {}, false, 60, 9.0f / 16.0f, {3.24760f, 5.77350f, 10}, {1, 1, 10}},
    {"MovedCamera", {}, {}, {100, 50, -10}, {}, false, 90, 0.5f, {105, 50, 0}, {1, 0.5f, 10}},
    {"OrthographicCorner", {}, {}, {0, 0, -10}, {}, true, 90, 0.5f, {2.5f, 5, 30}, {1, 1, 40}},
    {"OrthographicIgnoresDistance", {}, {}, {0, 0, -10}, {}, true, 90, 0.5f, {2.5f, 5, -5}, {1, 1, 5}},
    {"OrthographicBehindIsNotMirrored", {}, {}, {}, {}, true, 90, 0.5f, {-2.5f, 0, -20}, {0, 0.5f, -20}},
    // Yaw 90: forward is +x, right is -z.
    {"YawedCentre", {}, {}, {10, 0, 0}, {0, 90, 0}, false, 90, 0.5f, {20, 0, 0}, {0.5f, 0.5f, 10}},
    {"YawedRightEdge", {}, {}, {10, 0, 0}, {0, 90, 0}, false, 90, 0.5f, {20, 0, -5}, {1, 0.5f, 10}},
    // Pitch 90: forward is -y, up is +z.
    {"LookingDownTopEdge", {}, {}, {0, 10, 0}, {90, 0, 0}, false, 90, 0.5f, {0, 0, 10}, {0.5f, 1, 10}},
    // Roll 90: the view's up is -x, so a point to the world's left is at the top.
    {"RolledTopEdge", {}, {}, {}, {0, 0, 90}, false, 90, 0.5f, {-10, 0, 10}, {0.5f, 1, 10}},
    // Under a parent turned 180 about y: forward is -z, right is -x.
    {"ParentedRightEdge", {0, 0, -10}, {0, 180, 0}, {}, {}, false, 90, 0.5f, {-5, 0, -20}, {1, 0.5f, 10}},
    {"ParentedOrthographicTop",
     {0, 0, -10},
     {0, 180, 0},
     {0, 1, 0},
     {},
     true,
     90,
     0.5f,
     {0, 6, -13},
     {0.5f, 1, 3}},
};

// Runs the whole table through both directions, with a new runtime and camera for each case.
class RenderCameraProjection : public ::testing::TestWithParam<ProjectionCase> {
protected:
    Camera& MakeCamera(const ProjectionCase& c) {
        GameObject& parent = GameObject::Create("Rig");
        parent.transform().SetPosition(c.parentPosition);
        parent.transform().SetEulerAngles(c.parentEuler);
        GameObject& object = GameObject::Create("Camera", &parent.transform());
        // The pose is local, so rows with a parent also cover combining the two transforms. A row
        // with an empty parent leaves the rig at the origin, where local and world agree.
        object.transform().SetLocalPosition(c.cameraPosition);
        object.transform().SetLocalEulerAngles(c.cameraEuler);
        // Scale must not change the view.
        object.transform().SetLocalScale({3, 0.5f, 2});
        Camera& camera = object.AddComponent<Camera>();
        camera.orthographic = c.orthographic;
        camera.fieldOfView = c.fieldOfView;
        camera.aspect = c.aspect;
        return camera;
    }

    Runtime runtime;
};

TEST_P(RenderCameraProjection, WorldToViewportPoint) {
    const ProjectionCase& c = GetParam();
    ExpectNear(MakeCamera(c).WorldToViewportPoint(c.world), c.viewport);
}

// This holds for points behind the camera too, because the viewport keeps the sign of the
// distance. From (0, 0, -10) with half width -5 and half height -10, the offsets come back as 5
// and 10.
TEST_P(RenderCameraProjection, ViewportToWorldPointIsTheInverse) {
    const ProjectionCase& c = GetParam();
    ExpectNear(MakeCamera(c).ViewportToWorldPoint(c.viewport), c.world);
}

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Render, RenderCameraProjection, ::testing::ValuesIn(kProjections),
                         [](const auto& tested) { return std::string(tested.param.name); });

// A shift of (0.25, -0.5) moves the view a quarter of its width right and half its height down:
// what sat on the view's right edge and its centre line now sits at x 0.75 and y 1.
TEST(RenderCamera, LensShiftSlidesTheViewWithoutTurningIt) {
    Runtime runtime;
    GameObject& object = GameObject::Create("Camera");
    object.transform().SetPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 90;
    camera.aspect = 0.5f;
    // Set once for both passes: the perspective pass uses the field of view and the orthographic
    // one uses this.
    camera.orthographicSize = 5;
    camera.lensShift = {0.25f, -0.5f};
    for (const bool orthographic : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "orthographic " << orthographic);
        camera.orthographic = orthographic;
        // 10 in front: half height 10 in perspective (fov 90), 5 orthographic; half width half that.
        const float halfHeight = orthographic ? 5.0f : 10.0f;
        // The camera stands at z -10, so a point at z 0 is 10 in front. The right edge is at x 5
        // in perspective and 2.5 in orthographic.
        const Vector3 rightEdgeMiddle{0.5f * halfHeight, 0, 0};
        // Without the shift this point is at (1, 0.5). Taking away (0.25, -0.5) gives (0.75, 1).
        ExpectNear(camera.WorldToViewportPoint(rightEdgeMiddle), {0.75f, 1.0f, 10});
        ExpectNear(camera.ViewportToWorldPoint({0.75f, 1.0f, 10}), rightEdgeMiddle);
        // Straight ahead moves with the shift; a vertical line stays vertical (same x at any y).
        ExpectNear(camera.WorldToViewportPoint({0, 0, 0}), {0.25f, 1.0f, 10});
        // Both points are equally far along forward. Had the camera been pitched to get the same
        // framing, their distances would differ and the line would lean in perspective.
        EXPECT_NEAR(camera.WorldToViewportPoint({2, -7, 0}).x, camera.WorldToViewportPoint({2, 3, 0}).x,
                    1e-5f);
    }
}

TEST(RenderCamera, DefaultsToA60DegreePortraitPerspective) {
    Runtime runtime;
    Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
    EXPECT_FALSE(camera.orthographic);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
    // Aspect is width over height, so a value below 1 is a view taller than it is wide.
    EXPECT_FLOAT_EQ(camera.aspect, 9.0f / 16.0f);
}

// Starting from the viewport makes the input itself the expected result, so no position has to be
// worked out for this awkward pair of nested rotations.
TEST(RenderCamera, ViewportRoundTripsThroughTheWorld) {
    Runtime runtime;
    GameObject& rig = GameObject::Create("Rig");
    rig.transform().SetPosition({3, -2, 7});
    rig.transform().SetEulerAngles({20, -35, 10});
    GameObject& object = GameObject::Create("Camera", &rig.transform());
    object.transform().SetLocalPosition({1, 2, -30});
    object.transform().SetLocalEulerAngles({-12, 48, 5});
    Camera& camera = object.AddComponent<Camera>();
    // Includes points beyond the view's edges and one close to the camera, since the mapping does
    // not clamp. None has distance 0, where perspective could not be undone.
    const Vector3 viewports[] = {
        {0, 0, 1}, {1, 1, 50}, {0.3f, 0.8f, 12}, {0.5f, 0.5f, 0.3f}, {-0.2f, 1.4f, 7}};
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        for (const Vector3 viewport : viewports) {
            SCOPED_TRACE(::testing::Message() << "orthographic " << orthographic << " viewport " << viewport);
            ExpectNear(camera.WorldToViewportPoint(camera.ViewportToWorldPoint(viewport)), viewport);
        }
    }
}

TEST(RenderCamera, FollowsItsTransformBetweenCalls) {
    Runtime runtime;
    GameObject& object = GameObject::Create("Camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = 90;
    camera.aspect = 0.5f;
    const Vector3 bird{0, 0, 20};
    ExpectNear(camera.WorldToViewportPoint(bird), {0.5f, 0.5f, 20});
    // No frame is stepped in between, so a view remembered until the next frame would fail. At
    // distance 20 the half width is 10, so moving 10 to the left puts the bird exactly on the
    // right edge.
    object.transform().SetPosition({-10, 0, 0});
    ExpectNear(camera.WorldToViewportPoint(bird), {1, 0.5f, 20});
}

class RenderCameraMain : public ::testing::Test {
protected:
    Camera& MakeCamera(const char* name, const char* tag = "Untagged") {
        GameObject& object = GameObject::Create(name);
        // The tag is in place before the camera is added. TagIsReadAtTheCall covers the opposite
        // order.
        object.SetTag(tag);
        return object.AddComponent<Camera>();
    }

    Runtime runtime;
};

TEST_F(RenderCameraMain, NoneWithoutCameras) {
    // Having no camera is an ordinary state, answered with null, so callers have to check for it.
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(RenderCameraMain, FirstEnabledWhenNoneIsTagged) {
    Camera& first = MakeCamera("First");
    MakeCamera("Second");
    EXPECT_EQ(Camera::main(), &first);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}

// Untagged cameras are made both before and after, so neither being first nor being last explains
// the result.
TEST_F(RenderCameraMain, TaggedCameraWinsOverEarlierOnes) {
    MakeCamera("Ui");
    Camera& tagged = MakeCamera("Main", "MainCamera");
    MakeCamera("Late");
    EXPECT_EQ(Camera::main(), &tagged);
}

TEST_F(RenderCameraMain, TagIsReadAtTheCall) {
    MakeCamera("Ui");
    Camera& later = MakeCamera("Game");
    // The camera has already joined by now. A tag noted on joining would still make the first
    // camera the main one.
    later.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &later);
}

TEST_F(RenderCameraMain, DisabledComponentLeavesAndRejoins) {
    Camera& other = MakeCamera("Other");
    Camera& tagged = MakeCamera("Main", "MainCamera");
    tagged.SetEnabled(false);
    // While the tagged camera is off, the choice falls back to the first enabled one and is not
    // left empty.
    EXPECT_EQ(Camera::main(), &other);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &tagged);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
}

TEST_F(RenderCameraMain, InactiveObjectLeavesAndRejoins) {
    Camera& other = MakeCamera("Other");
    Camera& tagged = MakeCamera("Main", "MainCamera");
    tagged.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &other);
    other.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
    // Only the tagged object comes back. The other stays inactive, so this camera is found again
    // after the list had been empty.
    tagged.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &tagged);
}

// Adding the component is not enough to join; the object has to be active as well.
TEST_F(RenderCameraMain, CameraAddedToAnInactiveObjectJoinsWhenActivated) {
    GameObject& object = GameObject::Create("Main");
    object.SetActive(false);
    Camera& camera = object.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    object.SetActive(true);
    EXPECT_EQ(Camera::main(), &camera);
}

TEST_F(RenderCameraMain, DestroyedCamerasLeave) {
    Camera& other = MakeCamera("Other");
    Camera& tagged = MakeCamera("Main", "MainCamera");
    Destroy(tagged.gameObject());
    // Destroy is carried out by the step, so the lookup comes after it. DestroyImmediate below
    // needs no step, and is given just the component and not its object.
    runtime.Step();
    EXPECT_EQ(Camera::main(), &other);
    DestroyImmediate(other);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(RenderCameraMain, EachRuntimeHasItsOwnCameras) {
    Camera& outer = MakeCamera("Outer", "MainCamera");
    {
        // The newest runtime is the current one, so the outer camera is out of sight until this
        // block ends. The braces matter: they destroy the inner runtime before the last checks.
        Runtime inner;
        EXPECT_EQ(Camera::main(), nullptr);
        Camera& own = GameObject::Create("Inner").AddComponent<Camera>();
        EXPECT_EQ(Camera::main(), &own);
    }
    // The outer runtime kept its list meanwhile, so its camera is main again without having to
    // rejoin.
    EXPECT_EQ(Camera::main(), &outer);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

}  // namespace
