/*
 * Holds the matrices and sphere culling that FrameView derives from a Camera against the camera's
 * own viewport conversions, then checks model, normal and inverse matrices. Each parameterised
 * test runs once per pose in kCameras; SetUp builds a camera from the pose and takes the frame
 * last, when the camera's fields are set. The tests turn viewport points into world points through
 * the camera and carry them through the frame, so they need no hand-computed positions. The
 * closing tests use transforms and bare matrices without a camera.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/FrameView.hpp"

using namespace Engine;

namespace {

struct CameraCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    Vector3 position;
    Vector3 eulerAngles;
    bool orthographic;
    float fieldOfView;
    float aspect;
    Vector2 lensShift;
};

// The game's own pose (behind the course, pitched down), a turned one, an orthographic one, and
// both kinds with a shifted lens.
const CameraCase kCameras[] = {
    {"CoursePose", {8.0f, 14.0f, -42.0f}, {6.0f, 0.0f, 0.0f}, false, 45.0f, 9.0f / 16.0f, {}},
    {"Turned", {-3.0f, 2.0f, 1.0f}, {-20.0f, 35.0f, 10.0f}, false, 70.0f, 1.0f, {}},
    {"Orthographic", {0.0f, 5.0f, -10.0f}, {15.0f, -10.0f, 0.0f}, true, 60.0f, 9.0f / 16.0f, {}},
    // Looking down by a lens shift instead of a pitch, as the match camera does.
    {"ShiftedLens", {8.0f, 14.0f, -42.0f}, {0.0f, 0.0f, 0.0f}, false, 40.0f, 9.0f / 16.0f, {0.1f, -0.2f}},
    {"ShiftedOrthographic",
     {0.0f, 5.0f, -10.0f},
     {15.0f, -10.0f, 0.0f},
     true,
     60.0f,
     9.0f / 16.0f,
     {-0.3f, 0.4f}},
};

class RenderFrameView : public ::testing::TestWithParam<CameraCase> {
protected:
    void SetUp() override {
        const CameraCase& pose = GetParam();
        GameObject& object = GameObject::Create("Main Camera");
        object.transform().SetPosition(pose.position);
        object.transform().SetEulerAngles(pose.eulerAngles);
        camera = &object.AddComponent<Camera>();
        camera->orthographic = pose.orthographic;
        camera->fieldOfView = pose.fieldOfView;
        camera->orthographicSize = 7.0f;
        camera->aspect = pose.aspect;
        camera->lensShift = pose.lensShift;
        // The viewport depths of the projection test, 3 to 150, have to stay between these two
        // planes, because it expects depths strictly inside the clip range.
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 200.0f;
        frame = FrameView::Of(*camera, pose.aspect);
    }

    // Constructed with the fixture, so it is already alive when SetUp creates the game object.
    Runtime runtime;
    // Not owned: it points at the component that SetUp adds to the game object.
    Camera* camera = nullptr;
    FrameView frame;
};

TEST_P(RenderFrameView, ProjectsEveryPointWhereTheCameraSaysItIs) {
    // x and y run from 0 to 1 across the view; z is the distance in front of the camera.
    for (const Vector3 viewport : {Vector3{0.5f, 0.5f, 10.0f}, Vector3{0.1f, 0.9f, 3.0f},
                                   Vector3{0.95f, 0.2f, 60.0f}, Vector3{0.0f, 0.0f, 150.0f}}) {
        const Vector3 world = camera->ViewportToWorldPoint(viewport);
        const Vector3 clip = frame.viewProjection.MultiplyPoint(world);
        const float w = frame.viewProjection.MultiplyPointW(world);
        // Points in front of the camera have a positive w. The test stops here otherwise, before
        // dividing by it.
        ASSERT_GT(w, 0.0f);
        const Vector3 expected = camera->WorldToViewportPoint(world);
        // Maps the clip range of -1 to 1 onto the viewport's 0 to 1: a quotient of -0.8 lands at
        // 0.1.
        EXPECT_NEAR(0.5f + 0.5f * clip.x / w, expected.x, 1e-4f) << viewport;
        EXPECT_NEAR(0.5f + 0.5f * clip.y / w, expected.y, 1e-4f) << viewport;
        // View space looks along +z, so z is the distance itself and not its negative.
        EXPECT_NEAR(frame.view.MultiplyPoint(world).z, expected.z, 1e-3f) << viewport;
        const float depth = clip.z / w;
        EXPECT_GT(depth, -1.0f);
        EXPECT_LT(depth, 1.0f);
    }
}

TEST_P(RenderFrameView, TheClipPlanesBoundTheDepthRange) {
    // The point lies off the view's centre, which shows that depth follows the distance along the
    // view axis and not the straight distance to the camera.
    const auto depthAt = [&](float distance) {
        const Vector3 world = camera->ViewportToWorldPoint({0.3f, 0.6f, distance});
        return frame.viewProjection.MultiplyPoint(world).z / frame.viewProjection.MultiplyPointW(world);
    };
    EXPECT_NEAR(depthAt(camera->nearClipPlane), -1.0f, 1e-4f);
    EXPECT_NEAR(depthAt(camera->farClipPlane), 1.0f, 1e-4f);
}

TEST_P(RenderFrameView, CullsOnlySpheresWhollyOutsideTheView) {
    struct SphereCase {
        Vector3 viewport;
        float radius;
        bool visible;
    };
    // Centres beside each edge by two radii (wholly outside) and by half a radius (overlapping
    // it), one behind the camera and one past the far plane.
    const float distance = 20.0f;
    // A perspective frame's half extents hold at distance 1 and grow with the distance; an
    // orthographic frame's are the same everywhere.
    const float scale = frame.orthographic ? 1.0f : distance;
    // Viewport fraction covered by one world unit. With a halfWidth of 0.25 at distance 20 the
    // view is 10 units wide, so a unit is 0.1; the outside centre then sits at -0.2 and the
    // overlapping one at -0.05.
    const float acrossPerUnit = 1.0f / (2.0f * frame.halfWidth * scale);
    const float upPerUnit = 1.0f / (2.0f * frame.halfHeight * scale);
    // The side planes of a perspective view slant, so a centre is nearer to the plane than its
    // sideways offset. Two radii leave enough room for that, where an offset just over one radius
    // might still touch.
    const float radius = 1.0f;
    const SphereCase cases[] = {
        {{0.5f, 0.5f, distance}, radius, true},
        {{-2.0f * radius * acrossPerUnit, 0.5f, distance}, radius, false},
        {{-0.5f * radius * acrossPerUnit, 0.5f, distance}, radius, true},
        {{1.0f + 2.0f * radius * acrossPerUnit, 0.5f, distance}, radius, false},
        {{1.0f + 0.5f * radius * acrossPerUnit, 0.5f, distance}, radius, true},
        {{0.5f, -2.0f * radius * upPerUnit, distance}, radius, false},
        {{0.5f, -0.5f * radius * upPerUnit, distance}, radius, true},
        {{0.5f, 1.0f + 2.0f * radius * upPerUnit, distance}, radius, false},
        {{0.5f, 1.0f + 0.5f * radius * upPerUnit, distance}, radius, true},
        {{0.5f, 0.5f, -3.0f}, radius, false},
        {{0.5f, 0.5f, camera->farClipPlane + 2.0f}, radius, false},
    };
    for (const SphereCase& sphere : cases) {
        // SphereVisible takes the centre in view space, hence the step through the view matrix.
        const Vector3 centre = frame.view.MultiplyPoint(camera->ViewportToWorldPoint(sphere.viewport));
        EXPECT_EQ(frame.SphereVisible(centre, sphere.radius), sphere.visible) << sphere.viewport;
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, RenderFrameView, ::testing::ValuesIn(kCameras),
                         [](const ::testing::TestParamInfo<CameraCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST(RenderFrameViewHierarchy, LocalToWorldPlacesPointsAsTheTransformDoes) {
    Runtime runtime;
    GameObject& bird = GameObject::Create("Bird");
    bird.transform().SetPosition({3.0f, 4.0f, 20.0f});
    bird.transform().SetEulerAngles({0.0f, 30.0f, 10.0f});
    bird.transform().SetLocalScale({1.5f, 1.5f, 1.5f});
    // With the bird as parent, the local setters below are relative to it, so the model matrix has
    // to combine both transforms.
    GameObject& beak = GameObject::Create("Beak", &bird.transform());
    beak.transform().SetLocalPosition({0.55f, 0.05f, 0.0f});
    beak.transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    beak.transform().SetLocalScale({0.28f, 0.4f, 0.28f});

    const Matrix4x4 model = FrameView::LocalToWorld(beak.transform());
    for (const Vector3 local : {Vector3{0, 0, 0}, Vector3{0, 0.5f, 0}, Vector3{0.5f, -0.5f, 0.25f}}) {
        EXPECT_TRUE(model.MultiplyPoint(local) == beak.transform().TransformPoint(local)) << local;
    }
}

TEST(RenderMatrix4x4,
     NormalMatrixKeepsNormalsPerpendicularUnderNonUniformScaleAndMirrorsShowInTheDeterminant) {
    // Uneven scale is what tells a normal from a direction. Leaving out the rotation, (1, -1, 0)
    // becomes (2, -0.25, 0); the normal (1, 1, 0) scaled alike would give (2, 0.25, 0), which is
    // not perpendicular, while dividing by the scale gives (0.5, 4, 0) and a dot product of 0.
    const Matrix4x4 squashed =
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(20.0f, 40.0f, -15.0f), {2.0f, 0.25f, 1.0f});
    const std::array<float, 9> n = squashed.NormalMatrix();
    // The nine floats are stored column by column, so a row of the product reads every third one.
    const auto carryNormal = [&](Vector3 v) {
        return Vector3{n[0] * v.x + n[3] * v.y + n[6] * v.z, n[1] * v.x + n[4] * v.y + n[7] * v.z,
                       n[2] * v.x + n[5] * v.y + n[8] * v.z};
    };
    // A slanted surface: its normal and two directions along it.
    const Vector3 normal = Vector3{1.0f, 1.0f, 0.0f}.normalized();
    for (const Vector3 along : {Vector3{1.0f, -1.0f, 0.0f}, Vector3{0.0f, 0.0f, 1.0f}}) {
        EXPECT_NEAR(Vector3::Dot(squashed.MultiplyVector(along), carryNormal(normal)), 0.0f, 1e-5f);
    }
    // The determinant is the product of the scales, 0.5 here; rotation and translation leave it
    // alone, and one negative scale flips its sign.
    EXPECT_GT(squashed.Determinant3x3(), 0.0f);
    const Matrix4x4 mirrored = Matrix4x4::TRS({}, Quaternion::identity(), {-1.0f, 1.0f, 1.0f});
    EXPECT_LT(mirrored.Determinant3x3(), 0.0f);
    // A zero scale has no inverse to build the normals from; the result is nine zeros, not
    // infinities.
    EXPECT_EQ(Matrix4x4::TRS({}, Quaternion::identity(), {0.0f, 1.0f, 1.0f}).NormalMatrix(),
              (std::array<float, 9>{}));
}

TEST(RenderMatrix4x4, InverseUndoesAFullMatrixAndASingularOneGivesZero) {
    Matrix4x4 full = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10.0f, 70.0f, -25.0f), {2.0f, 0.5f, 3.0f});
    // A bottom row that is not (0, 0, 0, 1), as a weighted sum of matrices has.
    full(3, 3) = 0.75f;
    full(3, 0) = 0.1f;
    // An inverse that assumed a bottom row of (0, 0, 0, 1) would miss the identity here.
    const Matrix4x4 product = full * full.Inverse();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(product(row, column), row == column ? 1.0f : 0.0f, 1e-5f) << row << ", " << column;
        }
    }
    EXPECT_NEAR(Matrix4x4::TRS({}, Quaternion::identity(), {2.0f, 3.0f, 4.0f}).Determinant(), 24.0f, 1e-4f);
    Matrix4x4 flat = Matrix4x4::TRS({}, Quaternion::identity(), {1.0f, 0.0f, 1.0f});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    Matrix4x4 zero;
    zero.m.fill(0.0f);
    // Compared exactly: a singular matrix gives plain zeros, with no rounding to allow for.
    EXPECT_EQ(flat.Inverse().m, zero.m);
}

}  // namespace
