/*
 * Drives views and popups frame by frame through a Runtime and checks their state, their canvas
 * group and the order of their signals. MakeView builds a view whose show and hide each last 0.5
 * s, which is 30 frames, so the frame counts in the tests are chosen to land just before or after
 * the end of an animation or a delay. A test makes the Runtime first, then the view, and usually
 * steps one frame so that the view's start has passed before it acts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Popup.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/View.hpp"
#include "tests/engine/ui/UiTestSupport.hpp"

using namespace Engine;
using UiTestSupport::MakeCanvas;
using UiTestSupport::MakeElement;

namespace {

// Every signal of a view, and the global ones, as "frame name".
struct Recorder {
    // Kept in order of arrival, so an index into it is a place in the sequence.
    std::vector<std::string> events;

    // The handlers capture `this`, so the recorder must stay in place while the view can still
    // send. The two global signals come from the UiSystem and ignore which view they are given;
    // with a second view in the scene its events would be mixed in.
    void Watch(View& view) {
        view.showStarted.Connect([this] { Add("show started"); });
        view.showFinished.Connect([this] { Add("show finished"); });
        view.hideStarted.Connect([this] { Add("hide started"); });
        view.hideFinished.Connect([this] { Add("hide finished"); });
        UiSystem::Current().viewShown.Connect([this](View&) { Add("global show"); });
        UiSystem::Current().viewHidden.Connect([this](View&) { Add("global hide"); });
    }
    // The frame number leads, giving for example "1 show started", so a test can check when a
    // signal came as well as which one it was.
    void Add(const char* name) { events.push_back(std::to_string(Time::frameCount()) + " " + name); }
};

// Puts a 600 x 400 element with an image in the middle of a canvas of its own and adds the view
// type under test to it, so View and Popup start from the same setup.
template <class T>
T& MakeView(const char* name) {
    RectTransform& canvas = MakeCanvas();
    RectTransform& rect = MakeElement(name, canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    UiTestSupport::AddImage(rect);
    T& view = rect.gameObject().AddComponent<T>();
    view.showAnimation.duration = 0.5f;  // 30 frames
    view.hideAnimation.duration = 0.5f;
    return view;
}

TEST(UiView, ShowAndHideSendTheirNotificationsInOrderOnRealTime) {
    Runtime runtime;
    View& view = MakeView<View>("Options");
    view.showAnimation.scale = true;
    Recorder recorder;
    runtime.Step();  // Start: hidden silently
    recorder.Watch(view);
    EXPECT_EQ(view.state(), View::State::NotVisible);
    // The group is taken from the view's own object, where the view drives its alpha and its
    // raycast blocking.
    CanvasGroup& group = *view.GetComponent<CanvasGroup>();
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(group.blocksRaycasts());

    Time::SetTimeScale(0.0f);  // a paused game still animates its menus
    view.Show();
    EXPECT_EQ(view.state(), View::State::Showing);
    view.Show();  // ignored while showing
    // 15 of the 30 frames is about halfway, so alpha and scale must be between their ends; the
    // wide bounds do not depend on the easing curve.
    runtime.StepFrames(15);
    EXPECT_GT(group.alpha(), 0.1f);
    EXPECT_LT(group.alpha(), 0.99f);
    EXPECT_LT(view.transform().localScale().x, 1.0f);
    // With the first 15 this makes 35 frames, past the 30 of the animation.
    runtime.StepFrames(20);
    EXPECT_EQ(view.state(), View::State::Visible);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(view.transform().localScale().x, 1.0f);
    EXPECT_TRUE(group.interactable());

    view.Hide();
    EXPECT_EQ(view.state(), View::State::Hiding);
    // 31 frames are about 0.52 s: past the 0.5 s animation but short of 0.55 s, which is 33
    // frames. The five frames after that reach 36.
    runtime.StepFrames(31);  // the animation, not yet the 0.05 s after it
    EXPECT_EQ(view.state(), View::State::Hiding);
    runtime.StepFrames(5);
    EXPECT_EQ(view.state(), View::State::NotVisible);
    EXPECT_FALSE(group.blocksRaycasts());
    // Six and no more also proves that the second Show() sent nothing. It is an ASSERT because the
    // loop below indexes up to the sixth event.
    ASSERT_EQ(recorder.events.size(), 6u);
    const std::vector<std::string> names = {"show started", "global show", "show finished",
                                            "hide started", "global hide", "hide finished"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_NE(recorder.events[i].find(names[i]), std::string::npos) << recorder.events[i];
    }
    // The scale was set through a static call, so it is put back for whatever runs after this
    // test.
    Time::SetTimeScale(1.0f);
}

TEST(UiView, ShowDuringAHideStopsItAndAViewWithoutAnimationRefusesAnAnimatedShow) {
    Runtime runtime;
    View& view = MakeView<View>("Options");
    runtime.Step();
    view.Show(true);
    EXPECT_EQ(view.state(), View::State::Visible);
    view.Hide();
    // Five of the hide's 30 frames, so the show below interrupts it midway.
    runtime.StepFrames(5);
    view.Show();
    EXPECT_EQ(view.state(), View::State::Showing);
    // 40 frames cover the whole show and also the time the interrupted hide had left; had it
    // survived, the view would end up NotVisible.
    runtime.StepFrames(40);
    EXPECT_EQ(view.state(), View::State::Visible) << "the stopped hide must not finish later";

    view.InstantHide();
    // With the fade off nothing is left to animate, so the plain Show() only warns and the view
    // stays hidden. Show(true) is instant and needs no animation.
    view.showAnimation.fade = false;
    LogCapture log;
    view.Show();
    EXPECT_EQ(view.state(), View::State::NotVisible);
    EXPECT_TRUE(log.ContainsPart(LogLevel::Warning, "Options has no show animation"));
    view.Show(true);
    EXPECT_EQ(view.state(), View::State::Visible);
}

TEST(UiView, AHideAfterADelayCanBeCancelled) {
    Runtime runtime;
    View& view = MakeView<View>("Banner");
    runtime.Step();
    view.Show(true);
    view.Hide(1.0f);
    // Half of the one-second delay. The 60 frames after the cancel run well past the moment the
    // hide was due.
    runtime.StepFrames(30);
    view.CancelAutoHide();
    runtime.StepFrames(60);
    EXPECT_EQ(view.state(), View::State::Visible);
    // A cancel ends only the pending hide: a new delay of 0.5 s is over after 30 frames, so at 31
    // the view is hiding.
    view.Hide(0.5f);
    runtime.StepFrames(31);
    EXPECT_EQ(view.state(), View::State::Hiding);
}

TEST(UiPopup, ShowsAFrameLaterAndHidesItselfAfterItsTime) {
    Runtime runtime;
    Popup& popup = MakeView<Popup>("CoinFeedbackPopup");
    runtime.Step();
    Recorder recorder;
    recorder.Watch(popup);
    popup.InstantHide();
    EXPECT_TRUE(recorder.events.empty()) << "a popup's instant hide sends nothing";

    popup.Show();
    EXPECT_EQ(popup.state(), View::State::NotVisible);
    // Read before the step, so the first event must carry exactly the next frame's number.
    const std::int64_t asked = Time::frameCount();
    runtime.Step();
    EXPECT_EQ(popup.state(), View::State::Showing);
    runtime.StepFrames(31);
    EXPECT_EQ(popup.state(), View::State::Visible);
    // 175 frames are about 2.9 s, and ten more make 185, past the 180 frames of 3 s.
    runtime.StepFrames(175);  // 3 s after the show finished, less a few frames
    EXPECT_EQ(popup.state(), View::State::Visible);
    runtime.StepFrames(10);
    EXPECT_EQ(popup.state(), View::State::Hiding);
    ASSERT_GE(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0], std::to_string(asked + 1) + " show started");
    EXPECT_NE(recorder.events[3].find("hide started"), std::string::npos);
}

}  // namespace

namespace {

// The popup covers x 240 to 840 and y 760 to 1160 on a 1080 x 1920 canvas, and its button y 770 to
// 870 near the bottom edge. The tap points are picked from these areas.
TEST(UiPopup, AClickOnItsOverlayOrOnItselfHidesItButNotOneOnItsButtons) {
    Runtime runtime;
    RectTransform& canvas = MakeCanvas();
    RectTransform& dim = MakeElement("Dim", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    UiTestSupport::AddImage(dim, Color{0, 0, 0, 0.5f});
    RectTransform& rect = MakeElement("RevivePopup", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    UiTestSupport::AddImage(rect);
    UiTestSupport::CountedButton accept;
    UiTestSupport::MakeButton(accept, "AcceptButton", rect, {0.5f, 0}, {0, 60}, {300, 100});
    Popup& popup = rect.gameObject().AddComponent<Popup>();
    popup.overlay = &dim;
    // Takes the timed hide out of play, so that a change to Hiding comes from the tap.
    popup.autoHideAfter = 0.0f;
    runtime.Step();
    // Even an instant popup show waits for a later frame, hence the steps before the tap. The
    // state is read one frame after the tap, while a hide is still animating, and InstantHide then
    // resets the popup for the next call.
    const auto showAndTap = [&](Vector2 at) {
        popup.Show(true);
        runtime.StepFrames(2);
        EXPECT_EQ(popup.state(), View::State::Visible);
        Input::PushTap(at);
        runtime.Step();
        const View::State after = popup.state();
        popup.InstantHide();
        return after;
    };
    // The popup's centre is at y 960, its bottom edge 200 below, and the button's centre 60 above
    // that edge: y 820.
    EXPECT_EQ(showAndTap({540, 960 - 200 + 60}), View::State::Visible) << "on its button";
    EXPECT_EQ(accept.clicks, 1);
    EXPECT_EQ(showAndTap({100, 100}), View::State::Hiding) << "on the overlay";
    EXPECT_EQ(showAndTap({540, 1100}), View::State::Hiding) << "on the popup itself";
    popup.hideOnContainerClick = false;
    popup.hideOnOverlayClick = false;
    EXPECT_EQ(showAndTap({540, 1100}), View::State::Visible);
    EXPECT_EQ(showAndTap({100, 100}), View::State::Visible);
    // Takes effect although the two narrower options are off, and it includes clicks on the
    // popup's buttons.
    popup.hideOnAnyClick = true;
    EXPECT_EQ(showAndTap({540, 960 - 200 + 60}), View::State::Hiding);
}

}  // namespace

namespace {

TEST(UiView, AViewShownBeforeItsFirstFrameStaysShown) {
    Runtime runtime;
    View& view = MakeView<View>("Menu");
    // The object is switched off before its first frame, so Show() has to bring it back, and the
    // silent hide at the view's start must not undo the show.
    view.gameObject().SetActive(false);
    view.Show();
    runtime.StepFrames(40);
    EXPECT_EQ(view.state(), View::State::Visible);
}

}  // namespace
