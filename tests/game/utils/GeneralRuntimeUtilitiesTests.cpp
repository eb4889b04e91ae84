/*
 * Checks the general runtime helpers by their results, log text and exceptions. The first tests
 * call plain functions, while the later ones need an Engine::Runtime: a test schedules a call or
 * starts a coroutine, then steps frames by hand and looks at what changed. A frame is about 1/60 s
 * (16 frames come to 0.27 s), and the frame counts are chosen to land between two delays. The
 * typewriter tests share a fixture holding the runtime and a label; pointer events are pushed
 * between steps and take effect in the step that follows.
 */
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.hpp"
#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/routines/Timing.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/framework/EVM.hpp"
#include "game/framework/EnhancedBehaviour.hpp"
#include "game/utils/GeneralRuntimeUtilities.hpp"
#include "game/utils/SceneType.hpp"

namespace {

using Engine::LogLevel;
using Engine::SceneManager;
using VeltranUtils::SceneType;
using VeltranUtils::GeneralStatic::GeneralRuntimeUtilities;

// A second enumeration beside SceneType. Both have a GamePlay member, which lets the tests convert
// by name from one to the other. The two functions below sit in the same namespace, so an
// unqualified call with a Names argument finds them by argument-dependent lookup.
enum class Names : int { A = 0, Level2 = 1, GamePlay = 2 };
// The numeric value is the index into the table, so the names must stay in value order without
// gaps. The lookup has no bounds check: a new member without a name here would read past the
// array.
constexpr std::string_view ToMemberName(Names name) {
    constexpr std::array<std::string_view, 3> names = {"A", "Level2", "GamePlay"};
    return names[static_cast<std::size_t>(name)];
}
// The argument's value is ignored; its type alone selects the overload. A new member must be added
// here as well as in ToMemberName.
constexpr std::array<Names, 3> EnumMembers(Names /*type*/) {
    return {Names::A, Names::Level2, Names::GamePlay};
}

// --- names, strings, collections ---------------------------------------------------------------

TEST(GeneralRuntimeUtilities, GetStringFromEnumPutsABlankBeforeEachCaselessOrCapitalCharacter) {
    EXPECT_EQ(GeneralRuntimeUtilities::GetStringFromEnum(SceneType::GamePlay), "Game Play");
    EXPECT_EQ(GeneralRuntimeUtilities::GetStringFromEnum(SceneType::SplashScreen), "Splash Screen");
    EXPECT_EQ(GeneralRuntimeUtilities::GetStringFromEnum(Names::A), "A");
    // A digit has no case, so it gets a blank like a capital does. The first character gets none:
    // the result is "Level 2", not " Level 2".
    EXPECT_EQ(GeneralRuntimeUtilities::GetStringFromEnum(Names::Level2), "Level 2");
}

TEST(GeneralRuntimeUtilities, StringCutting) {
    // A missing character gives back the whole text, while one at the very start gives an empty
    // string.
    const struct {
        std::string_view text;
        char to;
        const char* before;
    } startToChar[] = {{"abc", 'x', "abc"}, {"abc", 'b', "a"}, {"abc", 'a', ""}, {"", 'a', ""}};
    for (const auto& c : startToChar) {
        EXPECT_EQ(GeneralRuntimeUtilities::GetStringFromStartToChar(c.text, c.to), c.before)
            << c.text << " to " << c.to;
    }
    // The second character is looked for after the first. In "x]y[z" the '[' is at index 3 and no
    // ']' follows, so the earlier ']' does not count; in "[a]b]" the nearest ']' ends the cut.
    const struct {
        std::string_view text;
        char first;
        char second;
        const char* between;
    } between[] = {
        {"[a]b]", '[', ']', "a"}, {"x]y[z", '[', ']', ""},  // no second character after the first
        {"ab]c", '[', ']', "ab"},                           // no first character: from the start
        {"[abc", '[', ']', ""},                             // no second character at all
        {"[]", '[', ']', ""},     {"k(v)w(z)", '(', ')', "v"},
    };
    for (const auto& c : between) {
        EXPECT_EQ(GeneralRuntimeUtilities::GetStringFromFirstCharToSecond(c.text, c.first, c.second),
                  c.between)
            << c.text;
    }
}

TEST(GeneralRuntimeUtilities, EnumConverterVariantFindsTheMemberNamedByTheValuesText) {
    // Must exist before the first conversion, since the checks below read the messages logged from
    // here on.
    Engine::LogCapture log;
    EXPECT_EQ(GeneralRuntimeUtilities::EnumConverterVariant<SceneType>(std::string("GamePlay")),
              SceneType::GamePlay);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Return VeltranUtils::SceneType.GamePlay\n"));
    EXPECT_EQ(GeneralRuntimeUtilities::EnumConverterVariant<SceneType>(Names::GamePlay), SceneType::GamePlay)
        << "a member of another enumeration is converted by its name";
    EXPECT_EQ(GeneralRuntimeUtilities::EnumConverterVariant<Names>(SceneType::GamePlay), Names::GamePlay);
    // This has to come before the failing conversions below, which do log errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    EXPECT_EQ(GeneralRuntimeUtilities::EnumConverterVariant<SceneType>("Menu"), SceneType::SplashScreen)
        << "the default, value 0";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'VeltranUtils::SceneType' not contains 'Menu'!\n"));
    EXPECT_EQ(GeneralRuntimeUtilities::EnumConverterVariant<SceneType>(2), SceneType::SplashScreen)
        << "a number is text too, and no member is named 2";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'VeltranUtils::SceneType' not contains '2'!\n"));

    // A target that is no enumeration still compiles and yields 0 plus an error message instead of
    // an exception.
    EXPECT_EQ(GeneralRuntimeUtilities::EnumConverterVariant<int>("GamePlay"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "int is not an Enum!\n"));
}

// None is listed first although SplashScreen is the member with value 0, so the fallback of a
// failed conversion is not the first entry of this list.
TEST(GeneralRuntimeUtilities, GetEnumValuesListsTheMembersInOrder) {
    EXPECT_EQ(GeneralRuntimeUtilities::GetEnumValues<SceneType>(),
              (std::vector<SceneType>{SceneType::None, SceneType::SplashScreen, SceneType::GameStarter,
                                      SceneType::GamePlay}));
}

TEST(GeneralRuntimeUtilities, CopiesAndSwaps) {
    const std::array<int, 3> source = {4, 5, 6};
    std::vector<int> list = GeneralRuntimeUtilities::FillList<int>(source);
    EXPECT_EQ(list, (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(GeneralRuntimeUtilities::FillArray<int>(source), list);

    // Comparing addresses shows that the swap happens in place and returns a reference, not a
    // copy.
    EXPECT_EQ(&GeneralRuntimeUtilities::Swap(list, 0, 2), &list) << "the same list comes back";
    EXPECT_EQ(list, (std::vector<int>{6, 5, 4}));
    std::array<int, 3> array = source;
    // Equal indices are allowed and change nothing.
    GeneralRuntimeUtilities::Swap(array, 1, 1);
    EXPECT_EQ(array, source);
    // One index past the end, one negative, and a valid first index with a bad second. Both must
    // be checked before anything is written, or the list would be left half changed.
    for (const auto& [first, second] : {std::pair{0, 3}, std::pair{-1, 0}, std::pair{2, 7}}) {
        EXPECT_THROW(GeneralRuntimeUtilities::Swap(list, first, second), Engine::ArgumentOutOfRangeException);
        EXPECT_EQ(list, (std::vector<int>{6, 5, 4})) << "unchanged after " << first << ", " << second;
    }
}

TEST(GeneralRuntimeUtilities, ShuffleGivesAPermutationAndLeavesTheInputAlone) {
    EXPECT_TRUE(GeneralRuntimeUtilities::Shuffle(std::vector<std::string>{}).empty());
    // Longer than 256: positions are not limited to 8 bits.
    for (const std::size_t length : {1u, 7u, 256u, 300u}) {
        std::vector<int> input(length);
        std::iota(input.begin(), input.end(), 0);
        const std::vector<int> kept = input;
        // Seeding with the length makes a failure repeatable.
        std::mt19937 generator(static_cast<std::mt19937::result_type>(length));
        std::vector<int> shuffled = GeneralRuntimeUtilities::Shuffle(input, generator);
        EXPECT_EQ(input, kept);
        // The input was 0, 1, 2 and so on, so sorting the result must restore it exactly. A lost
        // or doubled element would show up as a difference.
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, kept) << length << " elements";
    }
    // Every order of three turns up, so the draw covers the whole pool.
    std::mt19937 generator(11);
    // Three elements have 3! = 6 orders. With even odds, 200 draws miss a given one with a chance
    // of (5/6)^200, about 1e-16. The generator lives outside the loop because a freshly seeded one
    // would repeat the same order.
    std::vector<std::vector<char>> seen;
    for (int i = 0; i < 200; ++i) {
        const auto order = GeneralRuntimeUtilities::Shuffle(std::vector<char>{'a', 'b', 'c'}, generator);
        if (std::find(seen.begin(), seen.end(), order) == seen.end()) {
            seen.push_back(order);
        }
    }
    EXPECT_EQ(seen.size(), 6u);
}

// --- delayed calls and the typewriter ------------------------------------------------------------

TEST(GeneralRuntimeUtilities, CallMethodCallsOnceAfterTheDelayWithTheKeptValue) {
    Engine::Runtime runtime;
    int calls = 0;
    std::vector<std::string> values;
    // The callbacks refer to the locals of this test, so those must outlive the frame in which the
    // calls happen.
    GeneralRuntimeUtilities::CallMethod(0.5f, [&] { ++calls; });
    std::string value = "kept";
    GeneralRuntimeUtilities::CallMethod<std::string>(
        0.25f, [&](std::string given) { values.push_back(given); }, value);
    // Changed after scheduling but before the delay is over: receiving "kept" proves that the
    // value was copied at the call.
    value = "changed";
    runtime.StepFrames(16);
    EXPECT_EQ(values, std::vector<std::string>{"kept"});
    EXPECT_EQ(calls, 0) << "0.27 s";
    // Now 76 frames, about 1.27 s, have passed. That is more than twice either delay, so a call
    // that repeated would be counted again.
    runtime.StepFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(values.size(), 1u);
}

// Fixture for the typewriter coroutine. The label starts as ">" so that a test can tell appended
// text (">h") from replaced text ("hello").
class Typewriter : public ::testing::Test {
protected:
    Typewriter() : label(Engine::GameObject::Create("Label").AddComponent<Engine::TextLabel>()) {
        label.SetText(">");
    }
    // Steps until the routine ends; the frames it took.
    int RunOut(Engine::CoroutineHandle handle, int limit = 600) {
        // The limit keeps a routine that never ends from hanging the test. In that case the limit
        // itself is returned, which fails the callers' small upper bounds.
        int frames = 0;
        while (Engine::Timing::IsRunning(handle) && frames < limit) {
            runtime.Step();
            ++frames;
        }
        return frames;
    }

    // Must stay declared before the label: members are initialised in this order, and the
    // constructor creates a game object that needs the running engine.
    Engine::Runtime runtime;
    Engine::TextLabel& label;
};

TEST_F(Typewriter, AppendsOneCharacterPerDelayWithoutClearing) {
    for (const bool canSkip : {false, true}) {
        SCOPED_TRACE(canSkip ? "can skip" : "cannot skip");
        // The text of the previous pass is still there, and the routine appends, so it is reset by
        // hand.
        label.SetText(">");
        const auto handle =
            GeneralRuntimeUtilities::WriteTextInTypewriterStyle(label, "a b\né", 0.1f, canSkip);
        std::vector<std::string> shown;
        while (Engine::Timing::IsRunning(handle)) {
            runtime.Step();
            // Records a text only when it differs from the last one, which reduces many frames to
            // the sequence of visible states. The first entry is ">" because nothing is written
            // before the first delay is over.
            if (shown.empty() || shown.back() != label.text()) {
                shown.push_back(label.text());
            }
        }
        EXPECT_EQ(shown, (std::vector<std::string>{">", ">a", ">a ", ">a b", ">a b\n", ">a b\né"}))
            << "blanks and line breaks count, a two-byte letter comes whole";
        // Five characters at 0.1 s each need at least 0.5 s.
        EXPECT_GE(Engine::Time::time(), 0.5f);
    }
}

TEST_F(Typewriter, ANewPressShowsTheWholeTextAndEndsOnRelease) {
    const auto handle = GeneralRuntimeUtilities::WriteTextInTypewriterStyle(label, "hello", 0.2f, true);
    // 13 frames are about 0.22 s: past the first 0.2 s delay, well short of the second at 0.4 s.
    runtime.StepFrames(13);
    ASSERT_EQ(label.text(), ">h");
    Engine::Input::PushPointerDown({10.0f, 10.0f});
    runtime.Step();
    EXPECT_EQ(label.text(), "hello") << "the label's text is replaced";
    // The pointer is still down, so the routine stays alive although the whole text is already
    // shown.
    runtime.StepFrames(5);
    EXPECT_TRUE(Engine::Timing::IsRunning(handle)) << "waits for the release";
    Engine::Input::PushPointerUp({10.0f, 10.0f});
    runtime.StepFrames(2);
    EXPECT_FALSE(Engine::Timing::IsRunning(handle));
    EXPECT_EQ(label.text(), "hello");
}

TEST_F(Typewriter, APressAlreadyDownAtTheStartSkipsNothingUntilReleasedAndPressedAgain) {
    Engine::Input::PushPointerDown({10.0f, 10.0f});
    // This step delivers the press before the routine starts, so the routine finds the pointer
    // already held.
    runtime.Step();
    const auto handle = GeneralRuntimeUtilities::WriteTextInTypewriterStyle(label, "abcdef", 0.1f, true);
    // 14 frames are about 0.23 s, enough for two characters. Five more make 0.32 s and bring the
    // third.
    runtime.StepFrames(14);
    EXPECT_EQ(label.text(), ">ab") << "held through, no skip";
    Engine::Input::PushPointerUp({10.0f, 10.0f});
    runtime.StepFrames(5);
    EXPECT_EQ(label.text(), ">abc");
    Engine::Input::PushPointerDown({10.0f, 10.0f});
    runtime.Step();
    EXPECT_EQ(label.text(), "abcdef");
    Engine::Input::PushPointerUp({10.0f, 10.0f});
    EXPECT_LE(RunOut(handle), 2);
}

// Without a delay the routine finishes inside the starting call, before any frame is stepped. The
// text is appended here, whereas a skip by pressing replaces it.
TEST_F(Typewriter, NoDelayWritesEverythingAtOnceWhenSkippable) {
    const auto handle = GeneralRuntimeUtilities::WriteTextInTypewriterStyle(label, "now", 0.0f, true);
    EXPECT_EQ(label.text(), ">now");
    EXPECT_FALSE(Engine::Timing::IsRunning(handle));
}

TEST_F(Typewriter, EndsWhenTheLabelIsDestroyed) {
    const auto handle = GeneralRuntimeUtilities::WriteTextInTypewriterStyle(label, "abcdef", 0.1f, false);
    runtime.StepFrames(8);
    Engine::Destroy(label.gameObject());
    // Eight frames are about 0.13 s, a little more than one 0.1 s delay, so the routine has to end
    // at its next wake-up. The label is not touched after the destruction, as the reference may no
    // longer be valid.
    EXPECT_LE(RunOut(handle), 8);
}

}  // namespace
