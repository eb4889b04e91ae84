/*
 * Plays stretches of a real match on the engine runtime and checks how the bird, the buttons, the
 * input flag and the trail behave together. The fixture builds the scene from the shipped content,
 * registers an observer that logs event names with their frame, and runs 90 frames. The tests then
 * push taps or send game events, step the runtime, and look at the log, the client state and the
 * objects. A tap is always pushed first and checked only after at least one step.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiInput.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/player/PlayerGraphicManager.hpp"
#include "game/scenes/LevelSceneBuilder.hpp"
#include "game/scenes/PlayerSceneBuilder.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "tests/support/LiveGameState.hpp"

namespace {

using Engine::GameObject;

// The bird and the course together on the shipped content, with real physics: the gameplay
// scene's manager, the level's objects and the player's, on the second level of the first world.
class PlayerMatch : public ::testing::Test {
protected:
    // Keeps the frame beside the name, so a test can check how many frames lie between two events
    // and not just their order.
    struct Sent {
        std::int64_t frame;
        std::string name;
    };

    void SetUp() override {
        content = std::make_unique<GameContent>(PILLARHOP_SOURCE_CONTENT_DIR);
        TestSupport::SetLiveProgressFrom(content->defaultProgress()).General()->currentLevel = 1;
        // The manager's state pointer is assigned after AddComponent but still inside the
        // Begin/End pair, as are the objects of both builders, so everything is wired when the
        // build ends.
        runtime.Objects().BeginSceneBuild();
        auto& manager = GameObject::Create("Gameplay Scene Manager").AddComponent<GameplaySceneManager>();
        manager.sensibleDataOnClientSettingsLocal = &content->gameState();
        LevelSceneBuilder::Build(*content);
        PlayerSceneBuilder::Build(*content);
        runtime.Objects().EndSceneBuild();
        // Registered after the build, so events sent while building are missing from the log,
        // while those of the 90 settling frames are in it.
        Engine::UIEventBus::AddObserver<&PlayerMatch::Record>(this);
        // The bird settles on the menu pillar.
        runtime.StepFrames(90);
    }

    // Must name the same method and object as the registration in SetUp. gtest makes a new fixture
    // object for each test, so a registration left behind would point at a destroyed one.
    void TearDown() override { Engine::UIEventBus::RemoveObserver<&PlayerMatch::Record>(this); }

    void Record(const Engine::GameEventMessage& message) {
        // The name is copied into a string of its own, so the entry stays valid after the message
        // is gone.
        sent.push_back({Engine::Time::frameCount(), std::string(message.name)});
    }

    // Compares whole names, so "Pillar Reached" does not count "Pillar Reached2". The count runs
    // from SetUp onwards, since these tests never clear the log.
    int Count(const std::string& name) const {
        int count = 0;
        for (const Sent& entry : sent) {
            count += entry.name == name ? 1 : 0;
        }
        return count;
    }

    SensibleDataOnClientSettings& state() const { return content->gameState(); }

    Engine::LogCapture log;
    std::unique_ptr<GameContent> content;
    std::vector<Sent> sent;
    // Last, so the scene goes before the content it points to.
    Engine::Runtime runtime;
};

TEST_F(PlayerMatch, TheBirdRestsOnTheMenuPillar) {
    const float y = GameObject::FindWithTag("Player")->transform().position().y;
    runtime.StepFrames(60);
    EXPECT_NEAR(GameObject::FindWithTag("Player")->transform().position().y, y, 0.05f);
}

TEST_F(PlayerMatch, ATapOnAButtonPressesItAndNeverHopsTheBird) {
    auto& canvas = GameObject::Create("Canvas").AddComponent<Engine::Canvas>();
    GameObject& object = GameObject::Create("PauseButton", &canvas.transform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(object);
    // With both anchors and the pivot at {1, 1} the size delta is the button's actual size, and
    // the rectangle reaches 200 units from that corner of the canvas along both axes.
    rect.SetAnchorMin({1, 1});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({200, 200});
    object.AddComponent<Engine::UiImage>();
    int clicks = 0;
    object.AddComponent<Engine::Button>().onClick.Connect([&clicks] { ++clicks; });
    state().SetPreEventLaunchConditions(GameEvent::LevelLoad);
    // Waits for the match to hand over input, but for 300 frames at most, so a bird that never
    // lands fails the assertion below instead of hanging the run.
    for (int frame = 0; frame < 300 && !state().inputAvailable; ++frame) {
        runtime.Step();
    }
    ASSERT_TRUE(state().inputAvailable);
    Engine::Input::PushTap({1000, 1840});
    runtime.Step();
    // Presses the button by its object name, a second route beside the tap at a position. Each
    // route adds one click, hence the expected 2.
    ASSERT_TRUE(Engine::UiInput::Press("PauseButton"));
    runtime.StepFrames(30);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Count("Tap Pressed"), 0);

    // The same tap beside the button hops the bird.
    Engine::Input::PushTap({700, 1840});
    runtime.Step();
    EXPECT_EQ(Count("Tap Pressed"), 1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PlayerMatch, OnTheCharactersScreenTheBirdHopsAgainOnlyOnceBackOnTheMenuPillar) {
    SendGameEvent(GameEvent::CharactersViewOpened);
    Engine::Input::PushTap();
    runtime.Step();
    ASSERT_EQ(Count("Tap Pressed"), 1);
    ASSERT_FALSE(state().inputAvailable);
    int frames = 0;
    // Counts the frames the bird spends without input. The count is used twice: it ends the wait
    // at 300, and it must exceed 10, which rules out input coming back straight after the tap.
    while (!state().inputAvailable && frames < 300) {
        runtime.Step();
        ++frames;
    }
    ASSERT_TRUE(state().inputAvailable) << "the bird never came back onto the menu pillar";
    EXPECT_GT(frames, 10) << "the hop should take the bird off the pillar for a while";
    Engine::Input::PushTap();
    runtime.Step();
    EXPECT_EQ(Count("Tap Pressed"), 2);
}

TEST_F(PlayerMatch, ABirdTappedAlongTheCourseLandsAndEachLandingTakesSuccessiveFrames) {
    state().SetPreEventLaunchConditions(GameEvent::LevelLoad);
    AutoplayBot bot(*content);
    int frames = 0;
    // Ends on the second pillar, on a death or after 1200 frames, whichever comes first. The
    // assertion after the loop tells success from the other two and prints the number of deaths.
    while (state().pillarReached < 2 && Count("Player Death") == 0 && frames < 1200) {
        bot.BeforeFrame();
        runtime.Step();
        ++frames;
    }
    // The counter is already up when a landing's first event goes out, so the loop can end before
    // the follow-up is sent. These frames let the last landing finish.
    runtime.StepFrames(8);
    ASSERT_GE(state().pillarReached, 2) << "deaths: " << Count("Player Death");
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].name == "Pillar Reached" || sent[i].name == "Perfect Landing") {
            const std::string second =
                sent[i].name == "Pillar Reached" ? "Pillar Reached2" : "Perfect Landing2";
            bool found = false;
            // Takes the nearest later event with the follow-up name and stops there, so one
            // landing is never compared with the next one's. A "Pillar Reached" in frame 500 needs
            // its "Pillar Reached2" in frame 501.
            for (std::size_t j = i + 1; j < sent.size(); ++j) {
                if (sent[j].name == second) {
                    EXPECT_EQ(sent[j].frame, sent[i].frame + 1);
                    found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << sent[i].name;
        }
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// The bird drops straight onto its first pillar at the match start: a trail there would be a thin
// line hanging under it. The trail starts with the first tap and is emptied when the bird is put
// back in the menus.
TEST_F(PlayerMatch, TheTrailDrawsTheFlightsAndNeverTheStartDrop) {
    GameObject* bird = GameObject::FindWithTag("Player");
    // Looks the trail up again on each call, so the checks follow whatever currentTrailEffect
    // returns at that moment.
    const auto trail = [&] {
        return bird->GetComponent<PlayerGraphicManager>()
            ->currentTrailEffect()
            ->GetComponent<Engine::TrailRenderer>();
    };
    state().SetPreEventLaunchConditions(GameEvent::LevelLoad);
    const float startY = bird->transform().position().y;
    int maxPoints = 0;
    for (int frame = 0; frame < 90; ++frame) {
        runtime.Step();
        // Keeps the highest count over all 90 frames, because a trail that appeared and faded
        // during the drop would be missed by one check at the end.
        maxPoints = std::max(maxPoints, trail()->positionCount());
    }
    ASSERT_TRUE(state().inputAvailable);
    // Without a real drop the zero below would prove nothing.
    ASSERT_GT(startY - bird->transform().position().y, 0.0f) << "the bird should have dropped";
    EXPECT_EQ(maxPoints, 0);

    Engine::Input::PushTap();
    runtime.StepFrames(12);
    ASSERT_EQ(Count("Tap Pressed"), 1);
    ASSERT_GT(trail()->positionCount(), 2);
    const auto& points = trail()->points();
    // The points are expected from oldest to newest, so last minus first is the distance flown
    // along x.
    EXPECT_GT(points.back().position.x - points.front().position.x, 0.5f) << "the flight goes forward";

    SendGameEvent(GameEvent::MatchExit);
    // Checked before any further step: the trail has to be emptied while the event is being sent.
    // The check after five more frames shows that it does not start again.
    EXPECT_EQ(trail()->positionCount(), 0);
    runtime.StepFrames(5);
    EXPECT_EQ(trail()->positionCount(), 0);
}

}  // namespace
