/*
 * Checks the helpers that copy placement between a record and a transform, in both directions, and
 * that report whether the two differ. UI elements and plain transforms follow different rules for
 * position, so most checks run on one of each. The last test covers the camera overload, which
 * compares a single number.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/Camera.hpp"
#include "game/ui/AspectRatioUtils.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// Builds a new record on each call, so a test can change its own and still compare with the
// untouched values.
AspectRatioGameobjectData Record() {
    AspectRatioGameobjectData data;
    data.position = {1.0f, 2.0f, 3.0f};
    data.rotation = Quaternion::Euler({0.0f, 0.0f, 30.0f});
    data.scale = {1.5f, 0.5f, 1.0f};
    data.anchoredPosition = {10.0f, -20.0f};
    data.anchoredMin = {0.25f, 0.5f};
    data.anchoredMax = {0.75f, 0.5f};
    data.sizeDelta = {300.0f, 120.0f};
    return data;
}

// One change to a record, with the answer expected from FindDifference for a plain transform and
// for a UI element.
struct DifferenceCase {
    std::string what;
    std::function<void(AspectRatioGameobjectData&)> change;
    bool plainDiffers;
    bool rectDiffers;
};

class AspectRatioFindDifference : public ::testing::TestWithParam<DifferenceCase> {};

// A record copied from a transform differs from it only where a compared value moved by more than
// the tolerance; a UI element's place is its anchored position, a plain transform's its position.
TEST_P(AspectRatioFindDifference, ComparesWhatPlacesTheObject) {
    const DifferenceCase& c = GetParam();
    Engine::Runtime runtime;
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    Engine::RectTransform& rect =
        UiTestSupport::MakeElement("Element", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
    Engine::GameObject& plain = Engine::GameObject::Create("Plain");
    for (Engine::Transform* transform : {&rect.transform(), &plain.transform()}) {
        AspectRatioUtils::CopyByData(*transform, Record());
        // CopyByData leaves a UI element's local position alone, so it is set here by hand.
        // Without this, a different z could count as a difference in every case, even the one that
        // changes nothing.
        transform->SetLocalPosition(Record().position);
    }

    // The change is made to the record only; both transforms keep the original values.
    AspectRatioGameobjectData changed = Record();
    c.change(changed);
    EXPECT_EQ(AspectRatioUtils::FindDifference(changed, plain.transform()), c.plainDiffers) << c.what;
    EXPECT_EQ(AspectRatioUtils::FindDifference(changed, rect.transform()), c.rectDiffers) << c.what;
}

// The tolerance is 0.01: a scale change of 0.009 passes unnoticed and 0.02 is reported. On a UI
// element x and y of the position are ignored because the anchored position stands for them, but z
// still counts. A plain transform ignores the anchor and size values. The w of the rotation is
// compared for neither, so even a change of 0.5 there goes unseen.
INSTANTIATE_TEST_SUITE_P(
    Changes, AspectRatioFindDifference,
    ::testing::Values(
        DifferenceCase{"nothing", [](AspectRatioGameobjectData&) {}, false, false},
        DifferenceCase{"within tolerance", [](AspectRatioGameobjectData& d) { d.scale.x += 0.009f; }, false,
                       false},
        DifferenceCase{"position x", [](AspectRatioGameobjectData& d) { d.position.x += 0.02f; }, true,
                       false},
        DifferenceCase{"position y", [](AspectRatioGameobjectData& d) { d.position.y -= 0.02f; }, true,
                       false},
        DifferenceCase{"position z", [](AspectRatioGameobjectData& d) { d.position.z += 0.02f; }, true, true},
        DifferenceCase{"rotation z", [](AspectRatioGameobjectData& d) { d.rotation.z += 0.02f; }, true, true},
        DifferenceCase{"rotation w alone", [](AspectRatioGameobjectData& d) { d.rotation.w += 0.5f; }, false,
                       false},
        DifferenceCase{"scale z", [](AspectRatioGameobjectData& d) { d.scale.z += 0.02f; }, true, true},
        DifferenceCase{"anchored position",
                       [](AspectRatioGameobjectData& d) { d.anchoredPosition.y += 0.5f; }, false, true},
        DifferenceCase{"anchor minimum", [](AspectRatioGameobjectData& d) { d.anchoredMin.x += 0.02f; },
                       false, true},
        DifferenceCase{"anchor maximum", [](AspectRatioGameobjectData& d) { d.anchoredMax.y -= 0.02f; },
                       false, true},
        DifferenceCase{"size delta", [](AspectRatioGameobjectData& d) { d.sizeDelta.x += 1.0f; }, false,
                       true}));

TEST(AspectRatioUtils, CopiesATransformIntoARecordAndBack) {
    Engine::Runtime runtime;
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    Engine::RectTransform& rect =
        UiTestSupport::MakeElement("Element", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Differs from the record's (1, 2, 3) on every axis, so any write to the position by
    // CopyByData would show.
    rect.transform().SetLocalPosition({7.0f, 8.0f, 9.0f});
    AspectRatioUtils::CopyByData(rect.transform(), Record());
    EXPECT_EQ(rect.transform().localPosition(), (Vector3{7.0f, 8.0f, 9.0f}))
        << "a UI element keeps its position";
    EXPECT_EQ(rect.anchoredPosition(), Record().anchoredPosition);
    EXPECT_EQ(rect.anchorMin(), Record().anchoredMin);
    EXPECT_EQ(rect.anchorMax(), Record().anchoredMax);
    EXPECT_EQ(rect.sizeDelta(), Record().sizeDelta);
    EXPECT_EQ(rect.transform().localScale(), Record().scale);

    AspectRatioGameobjectData copied;
    // The way back does read the local position of a UI element, so a record taken from one holds
    // (7, 8, 9) beside the anchored values.
    AspectRatioUtils::CopyByTransform(copied, rect.transform());
    EXPECT_EQ(copied.position, (Vector3{7.0f, 8.0f, 9.0f}));
    EXPECT_EQ(copied.anchoredPosition, Record().anchoredPosition);
    EXPECT_EQ(copied.anchoredMin, Record().anchoredMin);
    EXPECT_EQ(copied.anchoredMax, Record().anchoredMax);
    EXPECT_EQ(copied.sizeDelta, Record().sizeDelta);
    EXPECT_FALSE(AspectRatioUtils::FindDifference(copied, rect.transform()));

    Engine::GameObject& plain = Engine::GameObject::Create("Plain");
    // Without a rect the position is what places the object, so here CopyByData does write it.
    AspectRatioUtils::CopyByData(plain.transform(), Record());
    EXPECT_EQ(plain.transform().localPosition(), Record().position);
    AspectRatioGameobjectData plainCopy;
    AspectRatioUtils::CopyByTransform(plainCopy, plain.transform());
    EXPECT_EQ(plainCopy.position, Record().position);
    EXPECT_EQ(plainCopy.anchoredPosition, Vector2::zero()) << "a plain transform has no rect to copy";
    EXPECT_FALSE(AspectRatioUtils::FindDifference(plainCopy, plain.transform()));
}

TEST(AspectRatioUtils, ComparesTheCameraFramingItAdapts) {
    Engine::Runtime runtime;
    auto& camera = Engine::GameObject::Create("Camera").AddComponent<Engine::Camera>();
    camera.fieldOfView = 44.53f;
    camera.orthographicSize = 5.0f;
    // 0.005 away, half the tolerance.
    EXPECT_FALSE(AspectRatioUtils::FindDifference(44.535f, camera));
    // The strict comparison makes this a close call: as floats the two values lie about 0.010002
    // apart, just past the limit. Other numbers that also differ by 0.01 may round to the other
    // side.
    EXPECT_TRUE(AspectRatioUtils::FindDifference(44.54f, camera))
        << "0.01 away is not less than the tolerance";
    // The flag switches which camera value is compared. Now 5 matches orthographicSize, and 44.53,
    // which equals the field of view, counts as different.
    camera.orthographic = true;
    EXPECT_FALSE(AspectRatioUtils::FindDifference(5.0f, camera));
    EXPECT_TRUE(AspectRatioUtils::FindDifference(44.53f, camera));
}

}  // namespace
