/*
 * Presses the arrows of a carousel that reuses three panels for its slides, and checks panel
 * positions, row order, arrow states and the calls made to a derived screen. A press moves the
 * anchor by one slide. When the new slide stands at one end of the row, the panel at the other end
 * is taken round and filled for the next slide, unless the carousel has no further slide that way.
 * The fixture wires every field and then runs one frame, after which the row is laid out.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/ui/VerticalUiSliderBehaviour.hpp"
#include "game/utils/RectTransformExtension.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using VeltranUtils::RectTransform::RectTransformExtension;

namespace {

// Records what the carousel asks of a derived screen.
class RecordingSlider : public VerticalUiSliderBehaviour {
public:
    std::vector<std::pair<GroupType, int>> filled;
    std::vector<std::string> activations;

protected:
    // Stores each fill in call order. Tests that clear the list after construction see only the
    // fills caused by their own presses.
    void UpdateSingleGroupPanel(const GroupIndexInfo& groupToUpdate) override {
        filled.emplace_back(groupToUpdate.groupType, groupToUpdate.logicIndex);
    }
    // Activations and deactivations go into one list, marked plus and minus, so their order
    // relative to each other can be checked too.
    void GroupToActivate(GroupType groupType) override {
        activations.push_back("+" + std::to_string(static_cast<int>(groupType)));
    }
    void GroupToDeactivate(GroupType groupType) override {
        activations.push_back("-" + std::to_string(static_cast<int>(groupType)));
    }
};

struct Carousel {
    // Held by reference: the test owns the runtime and has to declare it before this object.
    Engine::Runtime& runtime;
    Engine::RectTransform& canvas = UiTestSupport::MakeCanvas();
    UiTestSupport::CountedButton up;
    UiTestSupport::CountedButton down;
    RecordingSlider* slider = nullptr;

    Carousel(Engine::Runtime& run, int slides, VerticalUiSliderBehaviour::SlideMove grow) : runtime(run) {
        Engine::RectTransform& viewport =
            UiTestSupport::MakeElement("Viewport", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
        Engine::RectTransform& anchor =
            UiTestSupport::MakeElement("Anchor", viewport, {0.5f, 0.5f}, {0, 0}, {600, 400});
        Engine::RectTransform& centre =
            UiTestSupport::MakeElement("Centre", viewport, {0.5f, 0.5f}, {0, 0}, {10, 10});
        Engine::RectTransform& first =
            UiTestSupport::MakeElement("First", anchor, {0.5f, 0.5f}, {0, 0}, {600, 400});
        UiTestSupport::MakeButton(up, "Up", canvas, {0.5f, 0.9f}, {0, 0}, {100, 100});
        UiTestSupport::MakeButton(down, "Down", canvas, {0.5f, 0.1f}, {0, 0}, {100, 100});
        // The slider sits on the canvas object, apart from the anchor it moves, so destroying the
        // slider leaves the anchor in place.
        slider = &canvas.gameObject().AddComponent<RecordingSlider>();
        slider->upHitbox = up.button;
        slider->downHitbox = down.button;
        slider->upButtonImage = up.button->gameObject().GetComponent<Engine::UiImage>();
        slider->downButtonImage = down.button->gameObject().GetComponent<Engine::UiImage>();
        slider->anchorToMove = &anchor;
        // Its height of 400 becomes the slide height, the unit of the panel positions in the
        // tests.
        slider->slideDimensionReferenceObject = &first;
        slider->centeredPosition = &centre;
        slider->groupPrefab = [](Engine::Transform& parent) -> Engine::GameObject& {
            return Engine::GameObject::Create("Made", &parent);
        };
        slider->slidesMaxNumber = slides;
        slider->slideSpeed = 0.25f;
        slider->growDirection = grow;
        // The fields have to be complete by this frame: the carousel sets itself up during it,
        // without a call to Initialization from here.
        runtime.Step();
    }

    // A press, then the whole move.
    void Press(UiTestSupport::CountedButton& arrow) {
        arrow.button->onClick.Emit();
        // Twenty frames outlast a move at the slideSpeed of 0.25, so the checks after a press read
        // final positions.
        runtime.StepFrames(20);
    }
    // Takes the panel's own number and not its place in the row, so one index follows the same
    // panel through every recycle.
    float PanelY(int group) const {
        return RectTransformExtension::GetLocalPosition(
                   *slider->groupTransformCollection()[static_cast<std::size_t>(group)])
            .y;
    }
    // Lists the row from top to bottom whichever way it grows, so with upward growth the highest
    // slide comes first.
    std::vector<std::pair<GroupType, int>> Order() const {
        std::vector<std::pair<GroupType, int>> order;
        for (const auto& entry : slider->groupLogicIndexCollection()) {
            order.emplace_back(entry.groupType, entry.logicIndex);
        }
        return order;
    }
    float Alpha(const UiTestSupport::CountedButton& arrow) const {
        return arrow.button->gameObject().GetComponent<Engine::UiImage>()->color.a;
    }
};

using Move = VerticalUiSliderBehaviour::SlideMove;

TEST(VerticalUiSliderBehaviour, ASingleSlideHidesBothArrows) {
    Engine::Runtime runtime;
    Carousel carousel(runtime, 1, Move::Down);
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.up), 0.0f);
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.down), 0.0f);
    // An alpha of 0 only makes an image invisible, so the buttons are checked separately for
    // taking no presses.
    EXPECT_FALSE(carousel.up.button->interactable());
    EXPECT_FALSE(carousel.down.button->interactable());
}

TEST(VerticalUiSliderBehaviour, LaysThreePanelsOneSlideApartAndFillsThem) {
    Engine::Runtime runtime;
    Carousel carousel(runtime, 5, Move::Down);
    EXPECT_FLOAT_EQ(carousel.slider->elementHeight(), 400.0f);
    // Growing downwards, panel i lies at -400 x i: 0, -400 and -800.
    EXPECT_FLOAT_EQ(carousel.PanelY(0), 0.0f);
    EXPECT_FLOAT_EQ(carousel.PanelY(1), -400.0f);
    EXPECT_FLOAT_EQ(carousel.PanelY(2), -800.0f);
    EXPECT_EQ(carousel.slider->groupTransformCollection()[2]->gameObject().name(), "Group 2");
    using Filled = std::vector<std::pair<GroupType, int>>;
    EXPECT_EQ(carousel.slider->filled,
              (Filled{{GroupType::Group0, 0}, {GroupType::Group1, 1}, {GroupType::Group2, 2}}));
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.up), 0.0f);
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.down), 1.0f);
    EXPECT_TRUE(carousel.down.button->interactable());
}

TEST(VerticalUiSliderBehaviour, ThreeSlidesReachTheLastWithoutRecycling) {
    Engine::Runtime runtime;
    Carousel carousel(runtime, 3, Move::Down);
    // Drops the fills of the first layout, so an empty list at the end proves that neither move
    // refilled a panel. Slide 2 stands last in the row, but it is also the last slide, so there is
    // nothing to recycle for.
    carousel.slider->filled.clear();
    carousel.Press(carousel.down);
    carousel.Press(carousel.down);
    EXPECT_EQ(carousel.slider->slideCurrentIndex(), 2);
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.down), 0.0f);
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.up), 1.0f);
    EXPECT_TRUE(carousel.slider->filled.empty());
    EXPECT_FLOAT_EQ(carousel.PanelY(0), 0.0f);
    EXPECT_EQ(carousel.slider->ActiveGroupType(), GroupType::Group2);
}

TEST(VerticalUiSliderBehaviour, RecyclesAtBothEndsOfTheRowAndBack) {
    Engine::Runtime runtime;
    Carousel carousel(runtime, 5, Move::Down);
    carousel.slider->filled.clear();
    carousel.slider->activations.clear();
    using Order = std::vector<std::pair<GroupType, int>>;
    // The arrows are locked while a move plays.
    carousel.down.button->onClick.Emit();
    // Checked before any frame is stepped, so the lock has to be set by the click itself.
    EXPECT_FALSE(carousel.down.button->interactable());
    EXPECT_FALSE(carousel.up.button->interactable());
    runtime.StepFrames(20);
    EXPECT_EQ(carousel.slider->slideCurrentIndex(), 1);
    EXPECT_TRUE(carousel.slider->filled.empty()) << "slide 1 is in the middle group: nothing moves";

    // Slide 2 sits in the last group: slide 0's panel goes below it, to show slide 3.
    carousel.Press(carousel.down);
    EXPECT_EQ(carousel.Order(),
              (Order{{GroupType::Group1, 1}, {GroupType::Group2, 2}, {GroupType::Group0, 3}}));
    // Slide 3 lies three slides below the first: 3 x -400 = -1200.
    EXPECT_FLOAT_EQ(carousel.PanelY(0), -1200.0f);
    EXPECT_EQ(carousel.slider->filled.back(), std::make_pair(GroupType::Group0, 3));
    EXPECT_EQ(carousel.slider->GroupIndexToMove(), 0);

    // Back to slide 1, now in the first group: the same panel returns above, to show slide 0.
    carousel.Press(carousel.up);
    EXPECT_EQ(carousel.Order(),
              (Order{{GroupType::Group0, 0}, {GroupType::Group1, 1}, {GroupType::Group2, 2}}));
    EXPECT_FLOAT_EQ(carousel.PanelY(0), 0.0f);
    EXPECT_EQ(carousel.slider->filled.back(), std::make_pair(GroupType::Group0, 0));
    // The moves 0 to 1, 1 to 2 and 2 to 1 give three pairs, and in each the panel being left is
    // deactivated before the new one is activated.
    EXPECT_EQ(carousel.slider->activations, (std::vector<std::string>{"-0", "+1", "-1", "+2", "-2", "+1"}));

    // Down to the last slide: slide 4 lies in group 1, below slide 3 in group 0.
    for (int press = 0; press < 3; ++press) {
        // From slide 1 the presses reach 2, 3 and 4. At 2, Group0 goes below to show slide 3; at
        // 3, Group1 goes below to show slide 4, at 4 x -400 = -1600; at 4 no panel moves.
        carousel.Press(carousel.down);
    }
    EXPECT_EQ(carousel.slider->slideCurrentIndex(), 4);
    EXPECT_EQ(carousel.Order(),
              (Order{{GroupType::Group2, 2}, {GroupType::Group0, 3}, {GroupType::Group1, 4}}));
    EXPECT_FLOAT_EQ(carousel.PanelY(1), -1600.0f);
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.down), 0.0f);
    // The content has moved four slides up, so slide 4 is where slide 0 was.
    EXPECT_FLOAT_EQ(RectTransformExtension::GetLocalPosition(*carousel.slider->anchorToMove.get()).y,
                    1600.0f);
}

TEST(VerticalUiSliderBehaviour, InitializingAgainAfterARecyclePutsTheRowBackInOrder) {
    Engine::Runtime runtime;
    Carousel carousel(runtime, 5, Move::Down);
    using Order = std::vector<std::pair<GroupType, int>>;
    carousel.Press(carousel.down);
    carousel.Press(carousel.down);
    ASSERT_EQ(carousel.Order(),
              (Order{{GroupType::Group1, 1}, {GroupType::Group2, 2}, {GroupType::Group0, 3}}));
    // Run while slide 2 is current and Group0 is out of its first place. No frame passes before
    // the checks, so these calls alone have to reset the row, the panel positions and the index.
    carousel.slider->Initialization();
    carousel.slider->RecalculateArrowInteraction();
    // The row's order matches where the panels were laid again, so the next recycle is right too.
    EXPECT_EQ(carousel.Order(),
              (Order{{GroupType::Group0, 0}, {GroupType::Group1, 1}, {GroupType::Group2, 2}}));
    EXPECT_FLOAT_EQ(carousel.PanelY(0), 0.0f);
    EXPECT_EQ(carousel.slider->slideCurrentIndex(), 0);
    // The same two presses as before the reset must give the same row, which would fail if the
    // order and the positions had come apart.
    carousel.Press(carousel.down);
    carousel.Press(carousel.down);
    EXPECT_EQ(carousel.Order(),
              (Order{{GroupType::Group1, 1}, {GroupType::Group2, 2}, {GroupType::Group0, 3}}));
    EXPECT_FLOAT_EQ(carousel.PanelY(0), -1200.0f);
}

TEST(VerticalUiSliderBehaviour, UpGrowthLaysSlidesUpwards) {
    Engine::Runtime runtime;
    Carousel carousel(runtime, 4, Move::Up);
    // The mirror of downward growth: panel i lies at +400 x i, and the up arrow leads onwards
    // while the down arrow is hidden at slide 0.
    EXPECT_FLOAT_EQ(carousel.PanelY(1), 400.0f);
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.up), 1.0f);
    EXPECT_FLOAT_EQ(carousel.Alpha(carousel.down), 0.0f);
    carousel.Press(carousel.up);
    carousel.Press(carousel.up);
    using Order = std::vector<std::pair<GroupType, int>>;
    EXPECT_EQ(carousel.slider->slideCurrentIndex(), 2);
    // Top to bottom: slide 3 went above slide 2.
    EXPECT_EQ(carousel.Order(),
              (Order{{GroupType::Group0, 3}, {GroupType::Group2, 2}, {GroupType::Group1, 1}}));
    // Group0 now shows slide 3, at 3 x 400 = 1200.
    EXPECT_FLOAT_EQ(carousel.PanelY(0), 1200.0f);
}

TEST(VerticalUiSliderBehaviour, AnArrowPressedOnceTheCarouselIsGoneMovesNothing) {
    Engine::Runtime runtime;
    Carousel carousel(runtime, 3, Move::Down);
    // Taken before the slider is destroyed, because it is reached through the slider's own field.
    Engine::RectTransform& anchor = *carousel.slider->anchorToMove.get();
    Engine::Destroy(*carousel.slider);
    runtime.Step();
    // Emits the click directly, so an anchor still at 0 after 20 frames shows that the press no
    // longer starts a move.
    carousel.down.button->onClick.Emit();
    runtime.StepFrames(20);
    EXPECT_FLOAT_EQ(RectTransformExtension::GetLocalPosition(anchor).y, 0.0f);
}

}  // namespace
