/*
 * Checks the tools that drive the game without a player, from scripted input and event recording
 * up to a bot that plays whole matches. The script, event and summary tests build an
 * Engine::Runtime first and then step it, because input, frame numbers and events are reached
 * through static engine calls. The bot's parts are tested bottom up: motion tracks foresee where
 * pillars will be, the flight model learns what a tap does, and a planner searches for taps over a
 * course made from both. The harness tests boot the game itself, and the last one lets the bot
 * play it through two seeded endless runs.
 */
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/Platform.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/CourseForecast.hpp"
#include "game/tools/EventLog.hpp"
#include "game/tools/FlightModel.hpp"
#include "game/tools/GameHarness.hpp"
#include "game/tools/InputScript.hpp"
#include "game/tools/JumpPlanner.hpp"
#include "game/tools/MatchSummary.hpp"
#include "game/tools/MotionTrack.hpp"
#include "tests/support/TemporaryFolder.hpp"

using ::testing::ElementsAre;

namespace {

TEST(HarnessScript, ParsesTapsAndPressesAndSkipsCommentsAndBlankLines) {
    // The tap on frame 120 ends in a carriage return, which must not be read as part of the
    // action. A press takes the rest of its line as the element's name, so "Play Button" keeps its
    // space.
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
        {"10 key\n", "script:1: key names one of submit, back, pause, up, down, left, right"},
        {"10 key escape\n", "script:1: key names one of"},
        {"10 key back now\n", "script:1: key takes one name"},
        {"20 tap\n10 tap\n", "script:2: frames go in increasing order"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::invalid_argument& error) {
            // The expected text is searched for inside the message, so a case may give just its
            // beginning, as "10 key escape" does.
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
        }
    }
}

TEST(HarnessScript, TapsLandOnTheirFrame) {
    Engine::Runtime runtime;
    InputScript script = InputScript::Parse("2 tap\n4 tap\n");
    std::vector<std::int64_t> pressedOn;
    // The hook looks at the pointer during Update, where game code would see it, and notes every
    // frame that reports a press. A press held over to the next frame would show up as an extra
    // entry.
    runtime.AddHook(Engine::FramePhase::Update, [&] {
        if (Engine::Input::GetPointerDown()) {
            pressedOn.push_back(Engine::Time::frameCount());
        }
    });
    for (int i = 0; i < 6; ++i) {
        // Step moves the frame count on before the Update hooks run, so the script is given the
        // number of the coming frame. In the first round the count is 0, the script gets 1 and the
        // hook then runs on frame 1. Passing the current count would put each tap one frame late.
        script.Apply(Engine::Time::frameCount() + 1);
        runtime.Step();
    }
    EXPECT_THAT(pressedOn, ElementsAre(2, 4));
}

TEST(HarnessScript, KeysPushTheirActionOnTheirFrameOnly) {
    using Engine::InputAction;
    const struct {
        const char* name;
        InputAction action;
    } keys[] = {
        {"submit", InputAction::Submit},       {"back", InputAction::Back},
        {"pause", InputAction::Pause},         {"up", InputAction::NavigateUp},
        {"down", InputAction::NavigateDown},   {"left", InputAction::NavigateLeft},
        {"right", InputAction::NavigateRight},
    };
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        // A fresh runtime for each key starts the frame count at 0 again and keeps one key's input
        // out of the next key's check.
        Engine::Runtime runtime;
        // The second line has two spaces before the name and two after it, so the same run also
        // shows that spaces around a key's name are ignored.
        InputScript script =
            InputScript::Parse("2 key " + std::string(key.name) + "\n4 key  " + key.name + "  \n");
        std::vector<std::int64_t> reportedOn;
        bool others = false;
        runtime.AddHook(Engine::FramePhase::Update, [&] {
            for (const auto& other : keys) {
                if (!Engine::Input::GetActionDown(other.action)) {
                    continue;
                }
                if (other.action == key.action) {
                    reportedOn.push_back(Engine::Time::frameCount());
                } else {
                    others = true;
                }
            }
            // Once set, this stays set: a single stray action or pointer press on one of the six
            // frames fails the key.
            others = others || Engine::Input::GetPointerDown();
        });
        for (int i = 0; i < 6; ++i) {
            script.Apply(Engine::Time::frameCount() + 1);
            runtime.Step();
        }
        EXPECT_THAT(reportedOn, ElementsAre(2, 4));
        EXPECT_FALSE(others) << "a key is its action alone, not a tap";
    }
}

TEST(HarnessEvents, LogsEverySendWithItsFrameAsJsonLines) {
    const TestSupport::TemporaryFolder scratch("events");
    const auto file = scratch.path() / "events.jsonl";
    {
        Engine::Runtime runtime;
        // Declared after the runtime, so the log is destroyed first, while the runtime whose
        // events it records still exists.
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
    // The file is read only after the block above has destroyed the log, so the result does not
    // depend on when the log flushes its lines.
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(),
              "{\"frame\":2,\"event\":\"Pillar Reached\"}\n{\"frame\":2,\"event\":\"Odd \\\"name\\\"\"}\n");
}

// Takes room bytes, then refuses every byte as a full disk does, leaving error in errno; or, with
// failFlush, takes every byte and fails the flush.
class FailingBuffer : public std::streambuf {
public:
    // An error of 0 stands for a writer that fails without giving a reason; errno is then set to
    // 0, and the log has to fall back on a general wording.
    FailingBuffer(std::size_t room, bool failFlush, int error)
        : room_(room), failFlush_(failFlush), error_(error) {}
    const std::string& taken() const { return taken_; }

protected:
    // The class sets up no put area, so the stream hands over every character through this call.
    // That makes the room exact to the byte, even in the middle of a line.
    int_type overflow(int_type c) override {
        // An end-of-file argument carries no character to store. Answering with anything but
        // end-of-file reports success and leaves taken_ as it was.
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        if (taken_.size() >= room_) {
            errno = error_;
            return traits_type::eof();
        }
        taken_.push_back(traits_type::to_char_type(c));
        return c;
    }
    // A result of -1 makes the stream's flush set its bad bit, which is how the failure reaches
    // the log.
    int sync() override {
        if (failFlush_) {
            errno = error_;
            return -1;
        }
        return 0;
    }

private:
    std::size_t room_;
    bool failFlush_;
    int error_;
    std::string taken_;
};

TEST(HarnessEvents, AFailedWriteIsAnErrorNamingTheFileAndTheReason) {
    // Every frame sends one event: a 37-byte line.
    const std::string line = "{\"frame\":1,\"event\":\"Pillar Reached\"}\n";
    // The byte counts in the cases rest on this length. It holds for every line written here,
    // since no run goes past frame 9 and the frame number stays one digit.
    ASSERT_EQ(line.size(), 37u);
    constexpr std::size_t plenty = 1000;
    // For example, a room of 37 + 5 = 42 bytes takes the first line and five bytes of the second,
    // so the failure shows after frame 2 with one whole line taken. With 3 * 37 + 36 = 147 the
    // fourth line lacks just its last byte, and three lines count as whole.
    const struct {
        const char* name;
        std::size_t room;
        bool failFlush;
        int error;
        // The frame after which CheckWritten throws; 0 when only Finish does, -1 when nothing fails.
        int failedOnFrame;
        const char* reason;
        // Lines the writer took whole.
        std::size_t linesTaken;
    } cases[] = {
        {"full from the start", 0, false, ENOSPC, 1, "No space left on device", 0},
        {"full in the second line", 37 + 5, false, ENOSPC, 2, "No space left on device", 1},
        {"full in the fourth line", 3 * 37 + 36, false, EIO, 4, "Input/output error", 3},
        {"no reason given", 10, false, 0, 1, "the write failed", 0},
        {"the flush fails", plenty, true, EIO, 0, "Input/output error", 4},
        {"nothing fails", plenty, false, ENOSPC, -1, "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FailingBuffer buffer(c.room, c.failFlush, c.error);
        std::ostream out(&buffer);
        Engine::Runtime runtime;
        // The path is only the name to use in messages, as the bytes go to the given stream. The
        // buffer and the stream are declared before the log, so both outlive it.
        EventLog log(out, "run/events.jsonl", true);
        runtime.AddHook(Engine::FramePhase::Update, [] { Engine::UIEventBus::Send("Pillar Reached"); });
        int failedOnFrame = -1;
        std::string message;
        std::size_t steps = 0;
        // The check follows every step, so the frame it first throws on is the frame whose line
        // did not fit. A value of -1 means no failure yet, and the loop stops at the first one.
        for (int frame = 1; frame <= 4 && failedOnFrame < 0; ++frame) {
            runtime.Step();
            ++steps;
            try {
                log.CheckWritten();
            } catch (const std::runtime_error& error) {
                failedOnFrame = frame;
                message = error.what();
            }
        }
        const std::size_t takenBeforeFinish = buffer.taken().size();
        // No frame reported a failure, so either the closing flush fails, recorded as 0, or
        // nothing does and the value stays -1.
        if (failedOnFrame < 0) {
            try {
                log.Finish();
            } catch (const std::runtime_error& error) {
                failedOnFrame = 0;
                message = error.what();
            }
        } else {
            // Once failed, the log writes no more and Finish still reports the first failure.
            runtime.Step();
            ++steps;
            EXPECT_EQ(buffer.taken().size(), takenBeforeFinish);
            EXPECT_THROW(log.Finish(), std::runtime_error);
        }
        EXPECT_EQ(failedOnFrame, c.failedOnFrame);
        EXPECT_EQ(message, c.failedOnFrame >= 0
                               ? std::string("cannot write the event log run/events.jsonl: ") + c.reason
                               : std::string());
        // Whole-number division drops the unfinished line: 147 / 37 is 3.
        EXPECT_EQ(buffer.taken().size() / line.size(), c.linesTaken) << buffer.taken();
        // The memory keeps every event whatever the file did.
        EXPECT_EQ(log.Count("Pillar Reached"), steps);
    }
}

// One path lies in a folder that does not exist, the other is itself a folder. The constructor
// must throw in both cases, with the system's own text for the error.
TEST(HarnessEvents, AFileThatCannotBeOpenedIsNamedWithTheReason) {
    const TestSupport::TemporaryFolder scratch("events-open");
    const struct {
        std::filesystem::path path;
        const char* reason;
    } cases[] = {
        {scratch.path() / "missing" / "events.jsonl", "No such file or directory"},
        {scratch.path(), "Is a directory"},
    };
    for (const auto& c : cases) {
        Engine::Runtime runtime;
        try {
            EventLog log(c.path, false);
            ADD_FAILURE() << "opened " << c.path;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(error.what(), "cannot write the event log " + c.path.string() + ": " + c.reason);
        }
    }
}

TEST(HarnessSummary, CountsTheMatchUntilItsEnd) {
    Engine::Runtime runtime;
    MatchSummary summary;
    // The last "Pillar Reached" comes after the game over and must not count. The two landings are
    // the first "Pillar Reached" and the "Perfect Landing", which counts both as a landing and as
    // a perfect one. The frames stay 0 because no match start was sent.
    for (const char* name : {"Pillar Reached", "Perfect Landing", "Collectible Taken", "Gameover View Opened",
                             "Pillar Reached"}) {
        Engine::UIEventBus::Send(name);
    }
    EXPECT_TRUE(summary.over());
    EXPECT_EQ(summary.Line(), "result=death landings=2 perfect=1 coins=1 frames=0");
}

TEST(HarnessSummary, TimesTheMatchFromItsStartToItsEnd) {
    Engine::Runtime runtime;
    MatchSummary summary;
    runtime.Step();
    EXPECT_EQ(summary.matchFrames(), 0) << "not started yet";
    Engine::UIEventBus::Send("Match Started");
    for (int frame = 0; frame < 90; ++frame) {
        runtime.Step();
    }
    // A restart's "Match Started" does not start the clock again.
    Engine::UIEventBus::Send("Match Started");
    runtime.StepFrames(10);
    Engine::UIEventBus::Send("Level End View Opened");
    runtime.StepFrames(10);
    // The 90 frames before the repeated start and the 10 after it count; the step before the first
    // start and the 10 steps after the level end do not.
    EXPECT_EQ(summary.matchFrames(), 100);
}

TEST(Harness, BootsIntoTheGameplaySceneAndStartsTheRequestedLevel) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, 0, 1};
    options.seed = 77;
    GameHarness game(options);
    // The remaining checks read what the boot leaves behind, so a failed boot ends the test here.
    ASSERT_TRUE(game.BootToGameplay());
    EXPECT_TRUE(std::filesystem::exists(game.dataDir() / "Save.pso"));
    // Booting may send other events too; the three named ones must be among them, in whatever
    // order.
    EXPECT_THAT(game.events().Names(),
                ::testing::IsSupersetOf({"Level Load", "Match View Opened", "Match Started"}));
    EXPECT_TRUE(game.state().currentPillarCollection.has_value()) << "the level load prepared a course";
    EXPECT_EQ(game.progress().General()->currentLevel, 1);
}

// With no reachability given the harness answers with a local network, so a run does not depend on
// the machine's connection. A given value is passed on unchanged.
TEST(Harness, AHeadlessRunNeverAsksTheDeviceForItsNetwork) {
    const struct {
        std::optional<Engine::NetworkReachability> given;
        Engine::NetworkReachability answered;
    } cases[] = {
        {std::nullopt, Engine::NetworkReachability::ReachableViaLocalAreaNetwork},
        {Engine::NetworkReachability::NotReachable, Engine::NetworkReachability::NotReachable},
        {Engine::NetworkReachability::ReachableViaCarrierDataNetwork,
         Engine::NetworkReachability::ReachableViaCarrierDataNetwork},
    };
    for (const auto& c : cases) {
        SessionOptions options;
        options.match = MatchRequest{GameType::Story, 0, 1};
        options.reachability = c.given;
        GameHarness game(options);
        ASSERT_TRUE(game.BootToGameplay());
        EXPECT_EQ(Engine::Platform::internetReachability(), c.answered);
        EXPECT_EQ(Engine::Runtime::Current().GetSubsystem<Engine::PlatformState>().reachabilityWatcher,
                  nullptr)
            << "no watcher looked at the device's interfaces";
    }
}

// --- The autoplay bot's parts ---

// A yoyo between two places over a period, eased at both ends as the course tweens are.
Engine::Vector3 Yoyo(Engine::Vector3 from, Engine::Vector3 to, int period, int frame) {
    // The remainder is taken on whole numbers, so a frame and the same frame one period later give
    // exactly the same place, with no rounding drift for a track to trip over.
    const float phase = static_cast<float>(frame % period) / static_cast<float>(period);
    // The share runs from 0 to 1 and back within one period. With a period of 192 it is 0 at frame
    // 0, one half at frame 48, 1 at frame 96 and one half again at frame 144.
    const float share = 0.5f - 0.5f * std::cos(6.2831853f * phase);
    return from + (to - from) * share;
}

TEST(BotMotionTrack, TellsStillRepeatingAndUnknownMotionsApart) {
    // The first two cases stand at the same place and differ only in length: 20 frames are too few
    // to call it still. The 300 frames of the moving cases cover more than one full period of 192
    // or 240, so a repeat can be seen. A motion that is not periodic reports a period of 0.
    const struct {
        const char* name;
        std::function<Engine::Vector3(int)> place;
        int frames;
        MotionTrack::Motion motion;
        int period;
    } cases[] = {
        {"too few frames", [](int) { return Engine::Vector3(3, 4, 0); }, 20, MotionTrack::Motion::Unseen, 0},
        {"still", [](int) { return Engine::Vector3(3, 4, 0); }, 100, MotionTrack::Motion::Still, 0},
        {"bobbing",
         [](int f) {
             return Yoyo({3, 4, 0}, {3, 7, 0}, 192, f);
         },
         300, MotionTrack::Motion::Periodic, 192},
        {"sliding",
         [](int f) {
             return Yoyo({3, 4, 0}, {7, 4, 0}, 240, f);
         },
         300, MotionTrack::Motion::Periodic, 240},
        {"drifting away", [](int f) { return Engine::Vector3(0.05f * static_cast<float>(f), 0, 0); }, 300,
         MotionTrack::Motion::Unknown, 0},
    };
    for (const auto& c : cases) {
        MotionTrack track;
        for (int frame = 0; frame < c.frames; ++frame) {
            track.Observe(c.place(frame));
        }
        EXPECT_EQ(track.motion(), c.motion) << c.name;
        EXPECT_EQ(track.period(), c.period) << c.name;
    }
}

TEST(BotMotionTrack, ForeseesARepeatingMotionFromWhatItSaw) {
    MotionTrack track;
    constexpr int seen = 400;
    const auto place = [](int f) { return Yoyo({10, 0, 0}, {14, 3, 0}, 216, f); };
    for (int frame = 0; frame < seen; ++frame) {
        track.Observe(place(frame));
    }
    for (const int ahead : {0, 1, 37, 108, 215, 216, 500}) {
        // Looking ahead counts from the last observed frame, which is 399 and not 400. The
        // distances include 215 and 216, either side of one full period, and 500, which lies more
        // than two periods on.
        const Engine::Vector3 expected = place(seen - 1 + ahead);
        EXPECT_NEAR(track.Predict(ahead).x, expected.x, 1e-4f) << ahead;
        EXPECT_NEAR(track.Predict(ahead).y, expected.y, 1e-4f) << ahead;
    }
    EXPECT_NEAR(track.lowest().y, 0.0f, 1e-3f);
    EXPECT_NEAR(track.highest().x, 14.0f, 1e-3f);
    track.Reset();
    EXPECT_EQ(track.motion(), MotionTrack::Motion::Unseen);
    EXPECT_EQ(track.framesSeen(), 0);
}

// The -36 is the fall that the learning test below works out by hand. The 18 and 14 are the upward
// and forward speeds that a model with nothing learned gives for a tap from rest.
FlightModel::Tuning TestTuning() {
    return {-36.0f, 18.0f, 14.0f, 19.0f, -30.0f, 15.0f};
}

TEST(BotFlightModel, LearnsWhatATapReallyDoesShapeByShape) {
    // The bird of these taps: a tap adds less than the tuning says, and it is held under lower
    // speeds; the measured velocities are what that bird would show.
    const struct {
        FlightModel::Shape shape;
        float up;
        float front;
        float capUp;
        float capFront;
    } birds[] = {{FlightModel::Shape::Round, 16.8f, 13.1f, 18.2f, 13.9f},
                 {FlightModel::Shape::Folded, 17.9f, 14.0f, 19.0f, 15.0f}};
    // Physics steps taken on each of the eight frames after a tap. The sixth frame has none, so
    // the eight frames hold seven steps, and a model that counted frames would get the fall wrong.
    const int steps[] = {1, 1, 1, 1, 1, 0, 1, 1};
    constexpr float step = 0.02f;
    for (const auto& bird : birds) {
        FlightModel model;
        model.Reset(TestTuning(), 1.3f);
        for (int tap = 0; tap < 30; ++tap) {
            // From a standstill (no limit reached) and from full speed (both limits reached).
            const Engine::Vector3 before = tap % 2 == 0 ? Engine::Vector3(0, 0) : Engine::Vector3(14, 6);
            // As the game has it: the push forwards, the upward speed set, a step's fall, then
            // the limits at the frame's end.
            Engine::Vector3 velocity{std::min(before.x + bird.front, bird.capFront),
                                     std::min(bird.up - 36.0f * step, bird.capUp)};
            // Starts at 1 because the first frame's step is already taken off above. A round bird
            // from rest has 16.8 - 0.72 = 16.08 there, and six more steps bring it to 11.76, the
            // speed given to the model.
            for (int frame = 1; frame < 8; ++frame) {
                velocity.y -= 36.0f * step * static_cast<float>(steps[frame]);
            }
            model.Learn({bird.shape, before, velocity}, steps, 8, step);
        }
        EXPECT_EQ(model.tapsLearned(bird.shape), 30);
        const FlightModel::Shape other =
            bird.shape == FlightModel::Shape::Round ? FlightModel::Shape::Folded : FlightModel::Shape::Round;
        EXPECT_EQ(model.tapsLearned(other), 0) << "each shape learns on its own";
        const Engine::Vector3 fromRest = model.AfterTap(bird.shape, {});
        EXPECT_NEAR(fromRest.x, bird.front, 0.15f);
        EXPECT_NEAR(fromRest.y, bird.up, 0.15f);
        // From a forward speed of 14 the round bird's push would give about 27.1, which the
        // learned limit brings down to about 13.9.
        const Engine::Vector3 fast = model.Limited(bird.shape, model.AfterTap(bird.shape, {14, 6}));
        EXPECT_NEAR(fast.x, bird.capFront, 0.15f);
        EXPECT_NEAR(fast.y, bird.up, 0.15f) << "a tap sets the upward speed, whatever the bird had";
    }
}

TEST(BotFlightModel, LearnsNothingFromATapSomethingElseDisturbed) {
    FlightModel model;
    model.Reset(TestTuning(), 1.3f);
    const int steps[] = {1, 1, 1, 1, 1, 0, 1, 1};
    // A landing in between stopped the bird dead.
    model.Learn({FlightModel::Shape::Round, {1, 0}, {0, -3}}, steps, 8, 0.02f);
    EXPECT_EQ(model.tapsLearned(FlightModel::Shape::Round), 0);
    const Engine::Vector3 tapped = model.AfterTap(FlightModel::Shape::Round, {});
    // Compared exactly, since a model that dropped the sample must still answer with the untouched
    // tuning.
    EXPECT_EQ(tapped.x, 14.0f);
    EXPECT_EQ(tapped.y, 18.0f);
}

TEST(BotFlightModel, LearnsWhereLandingsFallFromTheModelsPlaceWithinBounds) {
    FlightModel model;
    model.Reset(TestTuning(), 1.3f);
    for (int landing = 0; landing < 60; ++landing) {
        // The model's place comes first and the real one second, so landing further on gives a
        // positive bias. It settles at the usual difference of 0.4 and does not add up over the 60
        // landings.
        model.LearnLanding(100.0f, 100.4f);
    }
    EXPECT_NEAR(model.landingBias(), 0.4f, 0.01f);
    for (int landing = 0; landing < 60; ++landing) {
        model.LearnLanding(100.0f, 130.0f);
    }
    EXPECT_LE(model.landingBias(), 1.0f) << "a correction, never the model's whole answer";
}

// A course of two pillars: the bird's standing at x = 0 with its top at 0, the target at x = gap
// with its top at the given height; obstacles added as wanted.
class BotJumps {
public:
    static constexpr float radius = 1.3f;

    // A pillar is 20 high and tracked by its centre, so its centre lies 10 below its top. The 100
    // still frames are enough for both tracks to be recognised as still.
    BotJumps(float gap, float targetTop, float halfWidth = 3.0f) : scale_(2 * halfWidth, 20, 2 * halfWidth) {
        model_.Reset(TestTuning(), radius);
        for (int frame = 0; frame < 100; ++frame) {
            own_.Observe({0.0f, -10.0f, 0.0f});
            target_.Observe({gap, targetTop - 10.0f, 0.0f});
        }
        Build();
    }

    // The given places are the pillar's centre, so a height of -10 puts its top at 0. The old
    // track is reset first, or its still frames would mix with the motion. Obstacles must be added
    // after this call, because rebuilding the course clears them.
    void MoveTarget(const std::function<Engine::Vector3(int)>& place, int frames) {
        target_.Reset();
        for (int frame = 0; frame < frames; ++frame) {
            target_.Observe(place(frame));
        }
        Build();
    }
    void AddObstacle(Engine::Vector3 at, float size) {
        MotionTrack track;
        for (int frame = 0; frame < 60; ++frame) {
            track.Observe(at);
        }
        course_.AddObstacle(track, size);
    }
    // The bird's position is its centre, so a height of one radius has it just touching the
    // pillar's top at 0.
    JumpPlanner::Start Standing() const {
        JumpPlanner::Start start;
        start.position = {0.0f, radius, 0.0f};
        start.supported = true;
        start.below = start.ahead = radius;
        return start;
    }
    JumpPlanner Planner(float stayScore = 0.0f) const { return JumpPlanner(model_, course_, stayScore); }

private:
    void Build() {
        // Five steps of 0.02 s fill the same 0.1 s as six frames of 1/60 s, so the pattern can
        // repeat without drifting.
        course_.Schedule({1, 1, 1, 1, 1, 0}, 1.0f / 60.0f, 0.02f);
        course_.SetTarget(target_, scale_);
        course_.SetCurrent(own_, scale_);
        course_.ClearObstacles();
    }

    Engine::Vector3 scale_;
    FlightModel model_;
    CourseForecast course_;
    MotionTrack own_;
    MotionTrack target_;
};

TEST(BotJumpPlanner, LandsSafelyWithAsManyTapsAsTheGapNeeds) {
    const struct {
        float gap;
        float rise;
        int fewestTaps;
    } cases[] = {{13.0f, 0.0f, 1}, {16.0f, -3.0f, 1}, {20.0f, 0.0f, 2}, {20.0f, 3.0f, 2}, {42.0f, 0.0f, 3}};
    for (const auto& c : cases) {
        const BotJumps course(c.gap, c.rise);
        const JumpPlanner::Plan plan = course.Planner().Search(course.Standing());
        EXPECT_TRUE(JumpPlanner::Safe(plan.outcome)) << "gap " << c.gap << " rise " << c.rise;
        EXPECT_GE(plan.count, c.fewestTaps) << "gap " << c.gap << " rise " << c.rise;
        ASSERT_GT(plan.count, 0);
        EXPECT_EQ(plan.taps[0], 0) << "nothing moves: waiting gains nothing";
        // The tolerance is half the default pillar's width of 6, so a landing beyond its edge
        // fails.
        EXPECT_NEAR(plan.outcome.landingX, c.gap, 3.0f) << "on the target";
    }
}

TEST(BotJumpPlanner, StaysPutBeforeAGapOutOfReachUnlessItMustJump) {
    const BotJumps course(70.0f, 0.0f);
    const JumpPlanner::Plan stay = course.Planner().Search(course.Standing());
    EXPECT_EQ(stay.outcome.result, JumpPlanner::Result::Stayed);
    EXPECT_EQ(stay.count, 0);
    // A score of -100 for staying makes even a failed jump the better choice, where the default of
    // 0 kept the bird standing.
    const JumpPlanner::Plan jump = course.Planner(-100.0f).Search(course.Standing());
    EXPECT_EQ(jump.outcome.result, JumpPlanner::Result::Missed);
    EXPECT_GT(jump.count, 0) << "at the closest miss";
}

TEST(BotJumpPlanner, FliesAroundAnObstacleOnItsWay) {
    BotJumps course(20.0f, 0.0f);
    const JumpPlanner::Plan clear = course.Planner().Search(course.Standing());
    ASSERT_TRUE(JumpPlanner::Safe(clear.outcome));
    // The lowest height over the gap's middle at which an obstacle spoils that jump.
    float blocking = 0.0f;
    for (float height = 1.0f; height < 16.0f && blocking == 0.0f; height += 0.5f) {
        // A new course for each height, since obstacles add up and earlier ones would spoil the
        // later tries.
        BotJumps probe(20.0f, 0.0f);
        probe.AddObstacle({10.0f, height, 0.0f}, 0.8f);
        // Evaluate flies the given taps again without searching for better ones, so a miss here is
        // caused by the obstacle alone.
        if (probe.Planner().Evaluate(probe.Standing(), clear).outcome.result == JumpPlanner::Result::Missed) {
            blocking = height;
        }
    }
    ASSERT_GT(blocking, 0.0f) << "the jump passes over the gap's middle";
    course.AddObstacle({10.0f, blocking, 0.0f}, 0.8f);
    const JumpPlanner::Plan around = course.Planner().Search(course.Standing());
    EXPECT_TRUE(JumpPlanner::Safe(around.outcome));
    EXPECT_NE(around.taps, clear.taps);
}

TEST(BotJumpPlanner, WaitsForAMovingPillarToComeWithinReach) {
    BotJumps course(13.0f, 0.0f);
    // Out of reach for most of its period, near only around its ends.
    constexpr int period = 240;
    // The 340 observed frames hold one full period and 100 more. The last one is at 399 % 240 =
    // 159 in the swing, with the pillar near x = 49 and on its way back; it is nearest, at 13, 81
    // frames later.
    course.MoveTarget(
        [](int f) {
            return Yoyo({13.0f, -10.0f, 0.0f}, {60.0f, -10.0f, 0.0f}, period, f + 60);
        },
        period + 100);
    const JumpPlanner::Plan plan = course.Planner().Search(course.Standing());
    EXPECT_TRUE(JumpPlanner::Safe(plan.outcome));
    ASSERT_GT(plan.count, 0);
    EXPECT_GT(plan.taps[0], 0) << "it waits for the pillar";
}

TEST(BotJumpPlanner, RefiningLeavesOutATapThatChangesNothing) {
    const BotJumps course(13.0f, 0.0f);
    const JumpPlanner planner = course.Planner();
    const JumpPlanner::Plan plan = planner.Search(course.Standing());
    ASSERT_TRUE(JumpPlanner::Safe(plan.outcome));
    JumpPlanner::Plan late = plan;
    // A tap long after the landing.
    late.taps[static_cast<std::size_t>(late.count++)] = plan.outcome.landingFrame + 30;
    // The added tap lies after the landing and cannot change the flight, so refining has to give
    // back the original number of taps at no loss of score.
    const JumpPlanner::Plan refined = planner.Refine(course.Standing(), late);
    EXPECT_EQ(refined.count, plan.count);
    EXPECT_GE(refined.outcome.score, plan.outcome.score);
}

TEST(BotPlay, LandsEndlessJumpAfterJumpLikeAStrongPlayer) {
    Engine::LogCapture quiet;
    constexpr std::size_t landingsPerRun = 150;
    std::size_t landings = 0;
    std::size_t perfect = 0;
    std::size_t deaths = 0;
    for (const int seed : {3, 8}) {
        SessionOptions options;
        options.match = MatchRequest{GameType::Endless, 0, 0};
        options.seed = seed;
        GameHarness game(options);
        AutoplayBot bot(game.session().content());
        // A landing sends one of the two events, so their sum counts each landing once.
        const auto landed = [&] {
            return game.events().Count("Pillar Reached") + game.events().Count("Perfect Landing");
        };
        // The frame limit ends a run in which the bot gets stuck; the count checked below then
        // falls short and names the seed.
        for (int frame = 0; frame < 25000 && landed() < landingsPerRun; ++frame) {
            // The revive button, as often as it takes.
            if (game.events().Count("Gameover View Opened") >
                game.events().Count("Player Resurrect Success")) {
                // More game overs than revivals means one is still waiting. This is repeated on
                // every frame until the revival's event evens the counts.
                game.state().SetPreEventLaunchConditions(GameEvent::PlayerResurrectSuccess);
                game.state().reviveAvailable = true;
            }
            // The bot acts before the step so that its input belongs to the frame about to run, as
            // with the script's taps.
            bot.BeforeFrame();
            game.Step();
        }
        EXPECT_EQ(landed(), landingsPerRun) << "seed " << seed;
        landings += landed();
        perfect += game.events().Count("Perfect Landing");
        deaths += game.events().Count("Player Death");
    }
    EXPECT_LE(deaths, 1u) << "in " << landings << " landings";
    // Whole numbers stand in for a share of 40 %: of 300 landings, more than 120 have to be
    // perfect.
    EXPECT_GT(perfect * 10, landings * 4)
        << "most landings near the middle: " << perfect << " of " << landings;
}

}  // namespace
