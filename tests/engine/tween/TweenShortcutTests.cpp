/*
 * Runs the ready-made transform and canvas-group tweens on a parent and child object and checks
 * the values they write between start and end. A frame here covers a quarter second, so a linear
 * one-second tween is half way after Frames(2). Tweens are made first and set going with Play();
 * the last tests follow what happens to them when their target is destroyed or when they are
 * killed by object.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/tween/CanvasGroupTweens.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;
using TweenTestSupport::TweenTest;

namespace {

class TweenShortcuts : public TweenTest {
protected:
    // Passing false keeps the child's local position at zero, so it starts at world x = 10. The
    // offset parent makes world and local results differ, which the tests rely on to tell the two
    // spaces apart.
    TweenShortcuts() {
        parent.transform().SetPosition({10.0f, 0.0f, 0.0f});
        child.transform().SetParent(&parent.transform(), false);
    }

    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child");
};

TEST_F(TweenShortcuts, MoveDrivesTheWorldPositionAndLocalMoveTheLocalOne) {
    TransformTweens::Move(child.transform(), {20.0f, 4.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).Play();
    Frames(2);
    EXPECT_EQ(child.transform().position(), Vector3(15.0f, 2.0f, 0.0f));
    // The move ends at world (20, 4, 0), which is local (10, 4, 0). The local move below starts
    // there, so half way to zero is local (5, 2, 0).
    Frames(2);

    TransformTweens::LocalMove(child.transform(), {0.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).Play();
    Frames(2);
    EXPECT_EQ(child.transform().localPosition(), Vector3(5.0f, 2.0f, 0.0f));
    EXPECT_EQ(child.transform().position(), Vector3(15.0f, 2.0f, 0.0f));
}

TEST_F(TweenShortcuts, MoveXLeavesTheOtherAxesToWhateverElseMovesThem) {
    Transform& t = child.transform();
    TransformTweens::MoveX(t, 14.0f, 1.0f).SetEase(Ease::Linear).Play();
    Frames(1);
    // x has reached 11 here. A tween that wrote back a whole stored vector would undo this y and z
    // on the next frame.
    t.SetPosition({t.position().x, 7.0f, -3.0f});
    Frames(1);
    EXPECT_EQ(t.position(), Vector3(12.0f, 7.0f, -3.0f));

    // y starts from the 7 set above; one frame is half of 0.5 s, so 7 -> 8 on the way to 9.
    TransformTweens::MoveY(t, 9.0f, 0.5f).SetEase(Ease::Linear).Play();
    Frames(1);
    EXPECT_FLOAT_EQ(t.position().y, 8.0f);
}

TEST_F(TweenShortcuts, MoveCanSnapToWholeUnits) {
    TransformTweens::Move(child.transform(), {13.0f, 0.0f, 0.0f}, 1.0f, true).SetEase(Ease::Linear).Play();
    Frames(1);  // 10.75 -> 11
    EXPECT_TRUE(child.transform().position().Equals({11.0f, 0.0f, 0.0f})) << child.transform().position();
}

TEST_F(TweenShortcuts, RotateAndLocalRotateTurnTheirOwnSpace) {
    parent.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    TransformTweens::LocalRotate(child.transform(), {0.0f, 0.0f, 40.0f}, 0.5f).Play();
    Frames(2);
    EXPECT_LT(Quaternion::Angle(child.transform().localRotation(), Quaternion::Euler(0.0f, 0.0f, 40.0f)),
              0.05f);

    // World identity under a parent turned 90 degrees about y needs a local turn of -90 degrees,
    // which the last check confirms.
    TransformTweens::Rotate(child.transform(), {0.0f, 0.0f, 0.0f}, 0.5f).Play();
    Frames(2);
    EXPECT_LT(Quaternion::Angle(child.transform().rotation(), Quaternion::identity()), 0.05f);
    EXPECT_LT(Quaternion::Angle(child.transform().localRotation(), Quaternion::Euler(0.0f, -90.0f, 0.0f)),
              0.05f);
}

TEST_F(TweenShortcuts, ScaleDrivesTheLocalScale) {
    TransformTweens::Scale(child.transform(), 3.0f, 1.0f).SetEase(Ease::Linear).Play();
    Frames(2);
    EXPECT_EQ(child.transform().localScale(), Vector3(2.0f, 2.0f, 2.0f));
    // The first scale tween is still running and would write 2.5 on this frame, so the expected
    // result also needs the newer tween to write after it.
    TransformTweens::Scale(child.transform(), Vector3{2.0f, 4.0f, 2.0f}, 0.25f).Play();
    Frames(1);
    EXPECT_EQ(child.transform().localScale(), Vector3(2.0f, 4.0f, 2.0f));
}

TEST_F(TweenShortcuts, FadeDrivesACanvasGroupsAlpha) {
    auto& group = child.AddComponent<CanvasGroup>();
    Tweener<float> fade = CanvasGroupTweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    // The fade exists but has not been played, so this frame must leave alpha at 1.
    Frames(1);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    fade.Play();
    Frames(3);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
}

TEST_F(TweenShortcuts, ATweenDiesWithItsTarget) {
    Tweener<Vector3> move = TransformTweens::Move(child.transform(), {0.0f, 0.0f, 0.0f}, 1.0f);
    Record(move, "M");
    move.Play();
    Frames(1);
    DestroyImmediate(child);
    Frames(1);
    EXPECT_FALSE(move.IsActive());
    // The kill comes without a Complete, since the move was only a quarter done.
    EXPECT_EQ(Journal(), "M.Start M.Play M.Kill");
}

TEST_F(TweenShortcuts, ASequenceDiesWithANestedTweensTarget) {
    Sequence sequence = tweens.CreateSequence()
                            .Append(TransformTweens::Move(parent.transform(), {0.0f, 0.0f, 0.0f}, 0.5f))
                            .Append(TransformTweens::Move(child.transform(), {0.0f, 0.0f, 0.0f}, 0.5f))
                            .Play();
    // The parent's move fills the first half second and the child's move the second. Destroying
    // the child after a quarter second must still let the parent reach the origin.
    Frames(1);
    DestroyImmediate(child);
    Frames(3);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(parent.transform().position(), Vector3(0.0f, 0.0f, 0.0f));
}

// Unplayed tweens count as active too. They were made from transforms but are killed by game
// object: the child's two go and the parent's one remains.
TEST_F(TweenShortcuts, KillingByTargetUsesTheGameObject) {
    TransformTweens::Move(child.transform(), {0.0f, 0.0f, 0.0f}, 1.0f);
    TransformTweens::Scale(child.transform(), 2.0f, 1.0f);
    TransformTweens::Move(parent.transform(), {0.0f, 0.0f, 0.0f}, 1.0f);
    EXPECT_EQ(tweens.Kill(child), 2);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

}  // namespace
