/*
 * Feeds pointer events to the input, steps the runtime and checks which control receives them,
 * whether it clicks and whether the pointer counts as over the UI. A pushed event needs a Step
 * before its click can be seen. Pressing a control by name queues a tap at the control's place, so
 * it also needs that Step and meets the same obstacles as a finger. Click counts and recorded
 * lists are never reset within a test, so later checks include the earlier presses.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/UiSystem.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace Engine;
using UiTestSupport::CountedButton;
using UiTestSupport::MakeButton;
using UiTestSupport::MakeCanvas;
using UiTestSupport::MakeElement;

namespace {

// The middle of the 1080 x 1920 canvas, where an element anchored at {0.5, 0.5} with no offset has
// its centre.
constexpr Vector2 kCentre{540, 960};

// Settings of two canvas groups, an outer panel and an inner one around a button at the centre.
struct GroupCase {
    const char* name;
    float outerAlpha;
    bool outerInteractable, outerBlocks;
    bool innerIgnoresParents;
    // Kept apart from the click because a group may catch a tap, keeping it from the game, and
    // still press nothing.
    bool expectOverUi;
    bool expectClick;
};

class NestedGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(NestedGroups, DecideWhetherATapIsCaughtAndWhetherItPresses) {
    const GroupCase& c = GetParam();
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    RectTransform& outer = MakeElement("Outer", canvas, {0.5f, 0.5f}, {0, 0}, {800, 800});
    CanvasGroup& outerGroup = outer.gameObject().AddComponent<CanvasGroup>();
    outerGroup.SetAlpha(c.outerAlpha);
    outerGroup.SetInteractable(c.outerInteractable);
    outerGroup.SetBlocksRaycasts(c.outerBlocks);
    RectTransform& inner = MakeElement("Inner", outer, {0.5f, 0.5f}, {0, 0}, {600, 600});
    inner.gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(c.innerIgnoresParents);
    CountedButton play;
    MakeButton(play, "PlayButton", inner, {0.5f, 0.5f}, {0, 0}, {300, 120});

    // Asked before the first Step, so the answer cannot come from an earlier frame's routing.
    EXPECT_EQ(Input::IsPointerOverUI(), c.expectOverUi);  // the pointer rests at the centre
    Input::PushTap();
    runtime.Step();
    EXPECT_EQ(play.clicks, 0) << "a key's tap clicks nothing, whatever lies at the centre";
    Input::PushTap(kCentre);
    runtime.Step();
    EXPECT_EQ(play.clicks, c.expectClick ? 1 : 0);
    // Finding by name is stricter than tapping: under an outer panel of alpha 0 the tap clicks,
    // but the button is not found. Hence the extra condition on alpha.
    EXPECT_EQ(UiInput::FindPressable("PlayButton") != nullptr, c.expectClick && c.outerAlpha > 0.0f);
}

// The last two rows repeat the second and third with the ignore flag set, and that alone makes
// them catch and press: the inner group then stops its parents' settings from reaching the button.
INSTANTIATE_TEST_SUITE_P(
    Groups, NestedGroups,
    ::testing::Values(
        GroupCase{"all_on", 1.0f, true, true, false, true, true},
        GroupCase{"outer_not_interactable_still_catches", 1.0f, false, true, false, true, false},
        GroupCase{"outer_not_blocking_lets_taps_through", 1.0f, true, false, false, false, false},
        // Invisible is not absent: an alpha-0 panel still catches and presses.
        GroupCase{"outer_alpha_zero_still_catches", 0.0f, true, true, false, true, true},
        GroupCase{"hidden_status", 0.0f, false, false, false, false, false},
        GroupCase{"inner_ignores_a_non_interactable_parent", 1.0f, false, true, true, true, true},
        GroupCase{"inner_ignores_a_non_blocking_parent", 1.0f, true, false, true, true, true}),
    [](const ::testing::TestParamInfo<GroupCase>& test) { return std::string(test.param.name); });

TEST(UiRaycast, TheTopmostElementWinsByCanvasOrderThenHierarchy) {
    Runtime runtime;
    RectTransform& back = MakeCanvas("Back", 0);
    RectTransform& front = MakeCanvas("Front", 5);
    CountedButton under;
    CountedButton over;
    CountedButton sibling;
    // Made first, but its canvas sorts above.
    MakeButton(over, "Over", front, {0.5f, 0.5f}, {0, 0}, {200, 200});
    MakeButton(under, "Under", back, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // A later sibling on the same canvas draws (and is hit) above the earlier one.
    MakeButton(sibling, "Sibling", front, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Three buttons share the centre. Sibling and Over are on the front canvas, and Sibling was
    // made later, so it takes the tap and the other two get nothing.
    Input::PushTap(kCentre);
    runtime.Step();
    // At x = 690 the tap is past Over, which ends at 640, but still on Under, which ends at 740.
    Input::PushTap({540 + 150, 960});
    runtime.Step();
    EXPECT_EQ(sibling.clicks, 1);
    EXPECT_EQ(over.clicks, 0);
    EXPECT_EQ(under.clicks, 1);
    Input::PushTap({100, 100});
    runtime.Step();
    // The canvases cover this place too, but a bare canvas does not count as UI under the pointer.
    EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST(UiRaycast, AGraphicThatIsNoRaycastTargetLetsTheTapReachTheButtonBelow) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    CountedButton play;
    MakeButton(play, "PlayButton", canvas, {0.5f, 0.5f}, {0, 0}, {300, 120});
    UiImage& label =
        UiTestSupport::AddImage(MakeElement("Decoration", canvas, {0.5f, 0.5f}, {0, 0}, {500, 500}));
    // The image has no button, yet it takes the tap: the search stops at the topmost target and
    // does not go on to find something that can be pressed.
    Input::PushTap(kCentre);
    runtime.Step();
    EXPECT_EQ(play.clicks, 0);
    label.raycastTarget = false;
    Input::PushTap(kCentre);
    runtime.Step();
    EXPECT_EQ(play.clicks, 1);
}

TEST(UiButton, PressesOnReleaseInsideAndCancelsWhenReleasedOutside) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    CountedButton play;
    MakeButton(play, "PlayButton", canvas, {0.5f, 0.5f}, {0, 0}, {300, 120});
    std::vector<const Selectable*> sounds;
    // The hook keeps a reference to the vector, so it must not be called once this test's locals
    // are gone.
    UiSystem::Current().SetPressSoundHook([&](const Selectable& control) { sounds.push_back(&control); });

    Input::PushPointerDown(kCentre);
    runtime.Step();
    EXPECT_EQ(play.button->state(), Selectable::State::Pressed);
    EXPECT_EQ(play.clicks, 0) << "a press counts on release";
    // A frame in which the button is merely held neither clicks nor cancels.
    runtime.Step();
    // The button spans x 390 to 690, so 640 is on it. The release at y = 1260 further down is well
    // off it, as the button ends at 1020.
    Input::PushPointerUp({kCentre.x + 100, kCentre.y});  // still inside
    runtime.Step();
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(sounds.size(), 1u);
    EXPECT_EQ(play.button->state(), Selectable::State::Normal);

    Input::PushPointerDown(kCentre);
    runtime.Step();
    Input::PushPointerUp({kCentre.x, kCentre.y + 300});  // dragged off before letting go
    runtime.Step();
    EXPECT_EQ(play.clicks, 1);
    EXPECT_EQ(play.button->state(), Selectable::State::Normal);

    // A press that started elsewhere does not click when released over the button.
    Input::PushPointerDown({100, 100});
    runtime.Step();
    Input::PushPointerUp(kCentre);
    runtime.Step();
    EXPECT_EQ(play.clicks, 1);
    // The cancelled press and the one begun elsewhere made no sound either: the hook goes with a
    // completed press, not with the pointer going down.
    EXPECT_EQ(sounds.size(), 1u);
}

TEST(UiButton, ANonInteractableButtonLooksDisabledCatchesTheTapAndDoesNotPress) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    CountedButton play;
    MakeButton(play, "PlayButton", canvas, {0.5f, 0.5f}, {0, 0}, {300, 120});
    play.button->SetInteractable(false);
    runtime.Step();
    EXPECT_EQ(play.button->state(), Selectable::State::Disabled);
    EXPECT_EQ(UiInput::FindPressable("PlayButton"), nullptr);
    // Pressing by name reports the refusal through its result, while the real tap below is still
    // caught, so it does not fall through to whatever lies behind.
    EXPECT_FALSE(UiInput::Press("PlayButton"));
    Input::PushTap(kCentre);
    runtime.Step();
    EXPECT_EQ(play.clicks, 0);
    EXPECT_TRUE(Input::IsPointerOverUI());
}

TEST(UiButton, HoverHighlightsOnlyUnderARestingMouse) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    CountedButton play;
    MakeButton(play, "PlayButton", canvas, {0.5f, 0.5f}, {0, 0}, {300, 120});
    // A move without a press is what makes a hover, and moving away must undo it without any
    // click.
    Input::PushPointerMove(kCentre);
    runtime.Step();
    EXPECT_EQ(play.button->state(), Selectable::State::Highlighted);
    Input::PushPointerMove({100, 100});
    runtime.Step();
    EXPECT_EQ(play.button->state(), Selectable::State::Normal);
}

TEST(UiToggle, AClickFlipsItAndTheChangeIsSentOnlyOnARealChange) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    RectTransform& rect = MakeElement("SoundToggle", canvas, {0.5f, 0.5f}, {0, 0}, {200, 100});
    UiTestSupport::AddImage(rect);
    UiImage& check = UiTestSupport::AddImage(MakeElement("Check", rect, {0.5f, 0.5f}, {0, 0}, {50, 50}));
    Toggle& toggle = rect.gameObject().AddComponent<Toggle>();
    toggle.checkGraphic = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.Connect([&](bool on) { changes.push_back(on); });

    // A new toggle is off, so this changes nothing and must send nothing.
    toggle.SetIsOn(false);
    EXPECT_TRUE(changes.empty());
    // The result tells that the press was queued; the value flips in the Step that follows.
    ASSERT_TRUE(UiInput::Press("SoundToggle"));
    runtime.Step();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(check.enabled());
    ASSERT_TRUE(UiInput::Press("SoundToggle"));
    runtime.Step();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(check.enabled());
    // The value goes from off to on here, yet the list still ends with the second click's false.
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// Whether the game behind would take each frame's press, asked after the UI has routed it (as the
// bird's input routine does when the UI came first in the run).
class PressWatch {
public:
    explicit PressWatch(Runtime& runtime) : runtime_(runtime) {
        // The hook captures this object, so it has to be removed before the object goes, and the
        // runtime must outlive the watch. A frame holding both ends of a press adds one entry to
        // each list.
        hook_ = runtime.AddHook(FramePhase::Update, [this] {
            if (Input::GetPointerDown()) {
                overUiAtDown.push_back(Input::IsPointerOverUI());
            }
            if (Input::GetPointerUp()) {
                overUiAtUp.push_back(Input::IsPointerOverUI());
            }
        });
    }
    ~PressWatch() { runtime_.RemoveHook(hook_); }
    // A copy would remove the same hook a second time, while the hook went on writing to the first
    // object.
    PressWatch(const PressWatch&) = delete;
    PressWatch& operator=(const PressWatch&) = delete;

    std::vector<bool> overUiAtDown;
    std::vector<bool> overUiAtUp;

private:
    Runtime& runtime_;
    Runtime::HookId hook_;
};

TEST(UiPointerOverUi, APressOnAButtonThatHidesItsPanelStaysTheUisUntilItComesUp) {
    Runtime runtime;
    // Called for its effect alone: the UI system must exist before the watch adds its hook, so
    // that the watch asks after the UI has routed the press.
    UiSystem::Current();
    const PressWatch watch(runtime);
    RectTransform& canvas = MakeCanvas();
    RectTransform& panel = MakeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {600, 600});
    CountedButton accept;
    MakeButton(accept, "AcceptButton", panel, {0.5f, 0.5f}, {0, 0}, {300, 120});
    // The panel disappears during the click, so by the time the watch asks, nothing is left at the
    // centre. The press must still count as the UI's because it began there.
    accept.button->onClick.Connect([&panel] { panel.gameObject().SetActive(false); });

    // Pressed and released in one frame, as a script presses.
    ASSERT_TRUE(UiInput::Press("AcceptButton"));
    runtime.Step();
    ASSERT_EQ(accept.clicks, 1);
    EXPECT_EQ(watch.overUiAtDown, (std::vector<bool>{true}));
    EXPECT_EQ(watch.overUiAtUp, (std::vector<bool>{true}));
    EXPECT_FALSE(Input::IsPointerOverUI()) << "once the press is over, the place is asked again";

    // Held over a few frames, as a mouse clicks.
    panel.gameObject().SetActive(true);
    Input::PushPointerDown(kCentre);
    runtime.Step();
    runtime.Step();
    // Two frames into the hold the button has not clicked yet, so the panel is still there. It is
    // the release that hides it, in the same frame in which the watch asks.
    EXPECT_TRUE(Input::IsPointerOverUI());
    Input::PushPointerUp(kCentre);
    runtime.Step();
    ASSERT_EQ(accept.clicks, 2);
    EXPECT_EQ(watch.overUiAtDown, (std::vector<bool>{true, true}));
    EXPECT_EQ(watch.overUiAtUp, (std::vector<bool>{true, true}));

    // Where the panel was, a press is now the game's.
    Input::PushTap(kCentre);
    runtime.Step();
    // The last click left the panel off, so the new press starts on nothing. The first two entries
    // are those of the earlier presses.
    EXPECT_EQ(watch.overUiAtDown, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(accept.clicks, 2);
}

TEST(UiInput, PressByNameFindsTheVisibleButtonAndPressesItAsATapWould) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    CountedButton hidden;
    CountedButton shown;
    // Two buttons of the same name: the first on a panel switched off.
    RectTransform& panel = MakeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    MakeButton(hidden, "PlayButton", panel, {0.5f, 0.5f}, {0, 300}, {300, 120});
    panel.gameObject().SetActive(false);
    MakeButton(shown, "PlayButton", canvas, {0.5f, 0.2f}, {0, 0}, {300, 120});
    ASSERT_TRUE(UiInput::Press("PlayButton"));
    // The pointer moves at once, before the Step. The place is the visible button's centre: 0.2 of
    // 1920 is 384, while the hidden button's would be 1260.
    EXPECT_EQ(Input::pointerPosition(), (Vector2{540, 384}));
    runtime.Step();
    EXPECT_EQ(shown.clicks, 1);
    EXPECT_EQ(hidden.clicks, 0);
    EXPECT_FALSE(UiInput::Press("NoSuchButton"));

    // Covered by a panel that catches taps: no press, as a finger would not reach it.
    MakeElement("Cover", canvas, {0.5f, 0.2f}, {0, 0}, {600, 600}).gameObject().AddComponent<UiImage>();
    // The cover is centred on the button and made later, so it lies on top. The button itself is
    // still active and interactable; the press is refused because a tap there would reach the
    // cover first.
    EXPECT_FALSE(UiInput::Press("PlayButton"));
    runtime.Step();
    EXPECT_EQ(shown.clicks, 1);
}

}  // namespace
