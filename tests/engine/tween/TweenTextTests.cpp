/*
 * Checks how a string tween builds its text at each step, with and without scrambling. The helper
 * ties a tween to one string member through a getter and a setter, and its linear ease makes the
 * number of finished characters the end length times the elapsed fraction, rounded half to even.
 * The scramble tests check the part still to come by character class, because its letters are
 * random, while the table of plain cases compares whole strings.
 */
#include <cctype>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.hpp"

using namespace Engine;
using TweenTestSupport::TweenTest;

namespace {

class TweenText : public TweenTest {
protected:
    // Linear ease replaces the default so that expected lengths can be worked out by hand. The
    // lambdas capture the fixture, so a test sets the start text through the member before the
    // tween starts.
    Tweener<std::string> Text(const std::string& end, float duration, TextOptions options = {}) {
        return tweens
            .ToText([this] { return text; }, [this](const std::string& v) { text = v; }, end, duration,
                    options)
            .SetEase(Ease::Linear);
    }

    std::string text;
};

// The cast matters because the ctype functions are undefined for negative values other than EOF,
// which a signed char can hold. Empty input gives true.
bool AllOf(std::string_view characters, int (*test)(int)) {
    for (const char c : characters) {
        if (test(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

TEST_F(TweenText, ScrambleGrowsTheEndTextAndFillsTheRestWithRandomCharacters) {
    text = "ZZZZZZZZZZZZZZZZ";  // a start text a scramble never shows
    Text("HELLOWORLD", 1.0f, {true, ScrambleMode::Lowercase, {}}).Play();
    // round(10 x t) letters of the end text, half to even: 2.5 -> 2, 5 -> 5, 7.5 -> 8; the rest
    // are random lower-case letters, so the upper-case prefix is exactly the written part.
    for (const std::size_t length : {2u, 5u, 8u}) {
        runtime.Step(Quarter);
        // Ten is the end text's length, not the sixteen of the start text. Asserting it here also
        // stops the test before substr could throw on a shorter string.
        ASSERT_EQ(text.size(), 10u);
        EXPECT_EQ(text.substr(0, length), std::string("HELLOWORLD").substr(0, length));
        EXPECT_TRUE(AllOf(text.substr(length), islower)) << text;
    }
    runtime.Step(Quarter);
    EXPECT_EQ(text, "HELLOWORLD");
}

TEST_F(TweenText, NumeralScrambleShowsOnlyDigits) {
    Text("12345678", 1.0f, {true, ScrambleMode::Numerals, {}}).Play();
    runtime.Step(Quarter);
    // 8 x 0.25 = 2 characters are final; the other six are random digits.
    EXPECT_EQ(text.substr(0, 2), "12");
    EXPECT_TRUE(AllOf(text, isdigit)) << text;
}

TEST_F(TweenText, ReseedingWhileATextTweenRunsKeepsItsCharacterSet) {
    Text("12345678", 1.0f, {true, ScrambleMode::Numerals, {}}).Play();
    runtime.Step(Quarter);
    // Reseeding in mid-run must not make the tween fall back to another character set; half way, 8
    // x 0.5 = 4 characters are final.
    tweens.SetRandomSeed(5);
    runtime.Step(Quarter);
    EXPECT_EQ(text.substr(0, 4), "1234");
    EXPECT_TRUE(AllOf(text, isdigit)) << text;
}

TEST_F(TweenText, ConsecutiveStepsStartTheirRandomRunsAtDifferentCharacters) {
    // A two-character set: a different starting offset each step means alternating first letters.
    Text("0000000000", 2.0f, {true, ScrambleMode::Custom, "xy"}).Play();
    std::string firsts;
    for (int i = 0; i < 5; ++i) {
        runtime.Step(0.125);
        // '0' is not in the custom set, so the first other character is where the random run
        // starts. The written part is at most 3 of 10 characters after five steps (0.625 s of 2
        // s), so the search always finds one.
        firsts += text[text.find_first_not_of('0')];
    }
    for (std::size_t i = 1; i < firsts.size(); ++i) {
        EXPECT_NE(firsts[i], firsts[i - 1]) << firsts;
    }
}

TEST_F(TweenText, ASingleCustomCharacterFillsEverything) {
    Text("abcd", 1.0f, {true, ScrambleMode::Custom, "#"}).Play();
    runtime.Step(Quarter);
    EXPECT_EQ(text, "a###");
}

// One start and end text with the text expected after each quarter of a one-second tween. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PlainCase {
    const char* name;
    const char* start;
    const char* end;
    std::vector<std::string> quarters;
};

class TweenTextWithoutScramble : public TweenText, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(TweenTextWithoutScramble, ReplacesTheStartTextFromTheLeft) {
    const PlainCase& c = GetParam();
    text = c.start;
    Text(c.end, 1.0f).Play();
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < c.quarters.size(); ++i) {
        runtime.Step(Quarter);
        seen.push_back(text);
    }
    EXPECT_EQ(seen, c.quarters);
}

// The rows count visible characters. With a longer start the total length follows 5 - 3t, rounded
// half to even: 4.25 -> 4, 3.5 -> 4, 2.75 -> 3, then 2. Tags add nothing to the count, but a tag
// cut in the middle is closed after the end text's part or reopened before the rest of the start
// text. An accented letter takes two UTF-8 bytes and counts once, so it is never split. Its hex
// escapes stop at t or !, which are no hex digits.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenTextWithoutScramble,
    ::testing::Values(
        PlainCase{"ShorterStart", "xy", "abcd", {"ay", "ab", "abc", "abcd"}},
        // The longer start's tail shrinks to the end length (round(0.5) is 0: nothing of the end yet).
        PlainCase{"LongerStart", "12345", "ab", {"1234", "a234", "ab3", "ab"}},
        PlainCase{"TagsAreCopiedAndClosed",
                  "",
                  "<b>AB</b>CD",
                  {"<b>A</b>", "<b>AB</b>", "<b>AB</b>C", "<b>AB</b>CD"}},
        PlainCase{"CutTagsOfTheStartAreReopened",
                  "<i>wxyz</i>",
                  "abcd",
                  {"a<i>xyz</i>", "ab<i>yz</i>", "abc<i>z</i>", "abcd"}},
        PlainCase{"AccentsAreOneCharacterEach",
                  "",
                  "\xC3\xA9t\xC3\xA9!",
                  {"\xC3\xA9", "\xC3\xA9t", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9!"}}),
    [](const ::testing::TestParamInfo<PlainCase>& tested) { return tested.param.name; });

TEST_F(TweenText, WithoutRichTextTagsAreCharacters) {
    Text("<b>", 1.0f, {false, ScrambleMode::None, {}}).Play();
    // The tag counts as three plain characters here: 3 x 0.5 = 1.5 rounds to 2.
    Frames(2);
    EXPECT_EQ(text, "<b");
}

TEST_F(TweenText, RelativeTextGrowsAfterTheStart) {
    text = "Score: ";
    // The start text stays whole in front, and only the two added characters are counted: 2 x 0.5
    // = 1.
    Text("42", 1.0f).SetRelative().Play();
    Frames(2);
    EXPECT_EQ(text, "Score: 4");
    Frames(2);
    EXPECT_EQ(text, "Score: 42");
}

TEST_F(TweenText, ChangeEndValueRollsToANewNumber) {
    text = "0";
    // Without SetAutoKill(false) the tween would be killed on completing and could not be given a
    // new end below.
    Tweener<std::string> roll =
        Text("100", 0.5f, {true, ScrambleMode::Numerals, {}}).SetAutoKill(false).Play();
    Frames(2);
    EXPECT_EQ(text, "100");
    // The new run takes a full second, so two frames are half way: 3 x 0.5 = 1.5 rounds to 2 final
    // digits, and the third is still random.
    roll.ChangeEndValue("250", 1.0f, true).Restart();
    Frames(2);
    EXPECT_EQ(text.size(), 3u);
    EXPECT_EQ(text.substr(0, 2), "25");
    Frames(2);
    EXPECT_EQ(text, "250");
}

}  // namespace
