#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/save/SensibleData.hpp"
#include "game/tools/EventLog.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/InputScript.hpp"
#include "game/tools/MatchSummary.hpp"

using ::testing::ElementsAre;

namespace {

TEST(HarnessScript, ParsesTapsAndPressesAndSkipsCommentsAndBlankLines) {
    const InputScript script = InputScript::Parse("# warm up\n\n120 tap\r\n300 press Play Button\n301 tap\n");
    ASSERT_EQ(script.actions().size(), 3u);
    EXPECT_EQ(script.actions()[0].frame, 120);
    EXPECT_EQ(script.actions()[1].kind, InputScript::Action::Kind::Press);
    EXPECT_EQ(script.actions()[1].element, "Play Button");
}

TEST(HarnessScript, RejectsBrokenLinesNamingTheLine) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"tap\n", "script:1: a line starts with a frame number"},
        {"0 tap\n", "script:1: a line starts with a frame number"},
        {"10\n", "script:1: the frame number is followed by an action"},
        {"10 jump\n", "script:1: unknown action 'jump'"},
        {"10 press\n", "script:1: press names the UI element"},
        {"10 tap twice\n", "script:1: tap takes nothing more"},
        {"20 tap\n10 tap\n", "script:2: frames go in increasing order"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
        }
    }
}

TEST(HarnessScript, TapsLandOnTheirFrame) {
    Engine::Runtime runtime;
    InputScript script = InputScript::Parse("2 tap\n4 tap\n");
    std::vector<std::int64_t> pressedOn;
    runtime.AddHook(Engine::FramePhase::Update, [&] {
        if (Engine::Input::GetPointerDown()) {
            pressedOn.push_back(Engine::Time::frameCount());
        }
    });
    for (int i = 0; i < 6; ++i) {
        script.Apply(Engine::Time::frameCount() + 1);
        runtime.Step();
    }
    EXPECT_THAT(pressedOn, ElementsAre(2, 4));
}

TEST(HarnessEvents, LogsEverySendWithItsFrameAsJsonLines) {
    const auto file = std::filesystem::temp_directory_path() / "pillarhop-events-test.jsonl";
    {
        Engine::Runtime runtime;
        EventLog log(file);
        runtime.AddHook(Engine::FramePhase::Update, [] {
            if (Engine::Time::frameCount() == 2) {
                Engine::UIEventBus::Send("Pillar Reached");
                Engine::UIEventBus::Send("Odd \"name\"");
            }
        });
        runtime.StepFrames(3);
        EXPECT_EQ(log.Count("Pillar Reached"), 1u);
        EXPECT_EQ(log.FirstFrameOf("Pillar Reached"), 2);
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "{\"frame\":2,\"event\":\"Pillar Reached\"}\n{\"frame\":2,\"event\":\"Odd \\\"name\\\"\"}\n");
    std::filesystem::remove(file);
}

TEST(HarnessSummary, CountsTheMatchUntilItsEnd) {
    Engine::Runtime runtime;
    MatchSummary summary;
    for (const char* name : {"Pillar Reached", "Perfect Landing", "Collectible Taken", "Gameover View Opened",
                             "Pillar Reached"}) {
        Engine::UIEventBus::Send(name);
    }
    EXPECT_TRUE(summary.over());
    EXPECT_EQ(summary.Line(), "result=death landings=2 perfect=1 coins=1 frames=0");
}

TEST(Harness, BootsIntoTheGameplaySceneAndStartsTheRequestedLevel) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, 0, 1};
    options.seed = 77;
    GameHarness game(options);
    ASSERT_TRUE(game.BootToGameplay());
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "Save.pso"));
    EXPECT_THAT(game.events().Names(),
                ::testing::IsSupersetOf({"Level Load", "Match View Opened", "Match Started"}));
    EXPECT_TRUE(game.state().currentPillarCollection.has_value()) << "the level load prepared a course";
    EXPECT_EQ(game.progress().General()->currentLevel, 1);
}

}  // namespace
