#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "game/utils/StringExtension.hpp"

using testing::ElementsAre;
using VeltranUtils::String::StringComparison;
using VeltranUtils::String::StringExtension;
using VeltranUtils::String::StringSplitOptions;

namespace {

// 138 characters below U+0100, as UTF-8: printable ASCII with a Latin-1 letter or sign every fifth.
std::string TestPassword() {
    std::string password;
    for (unsigned i = 0; i < StringExtension::kObfuscatorPasswordLength; ++i) {
        // The remainders keep ASCII codes within 0x21 to 0x7E and the others within 0xA1 to 0xFF.
        // For i = 4 the code is 0xA1 + 44 = 0xCD, written below as the two bytes C3 8D. The 27
        // characters of that kind make the password 165 bytes long, though it counts 138
        // characters.
        const unsigned code = i % 5 == 4 ? 0xA1 + (i * 11) % 0x5F : 0x21 + (i * 7) % 0x5E;
        if (code < 0x80) {
            password += static_cast<char>(code);
        } else {
            password += static_cast<char>(0xC0 | (code >> 6));
            password += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return password;
}

class StringExtensionTest : public testing::Test {
protected:
    // The key is set through a static call and so outlives a test. Setting it again before each
    // fixture test undoes the change AnotherKeyDoesNotRestoreTheText makes, whatever order the
    // tests run in.
    StringExtensionTest() { StringExtension::SetStringObfuscatorPassword(TestPassword()); }
};

TEST(StringExtension, IsNumericTakesSignedDecimalsTrimmedAndNothingElse) {
    // A fraction may lack its leading digit but not its trailing ones, so ".5" passes and "3."
    // doesn't. The last row is an Arabic-Indic three: a digit in Unicode, yet refused because just
    // ASCII digits count.
    const struct {
        const char* text;
        bool numeric;
    } cases[] = {
        {"-3", true},  {".5", true},   {"  42  ", true}, {"\t7\n", true},  {"0.25", true},
        {"-.5", true}, {"3.", false},  {"+3", false},    {"1e5", false},   {"", false},
        {" ", false},  {"4 2", false}, {"--1", false},   {"1.2.3", false}, {"٣", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringExtension::IsNumeric(c.text), c.numeric);
    }
}

TEST(StringExtension, ContainsNumericLooksForAnAsciiDigitAnywhere) {
    EXPECT_TRUE(StringExtension::ContainsNumeric("level 3 of 8"));
    EXPECT_FALSE(StringExtension::ContainsNumeric("no digits"));
    EXPECT_FALSE(StringExtension::ContainsNumeric(""));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(" "));
}

TEST(StringExtension, WhitespaceRemovalTakesBlanksOnlyOrEveryKind) {
    const std::string text = "a b\tc\nd\u00A0e\u2003f";
    // Just the plain blank U+0020 goes here. The tab, the line feed, the no-break space and the em
    // space stay until the next call removes them too.
    EXPECT_EQ(StringExtension::RemoveWhitespaces(text), "ab\tc\nd\u00A0e\u2003f");
    EXPECT_EQ(StringExtension::RemoveAllTypesOfWhitespaces(text), "abcdef");
}

TEST(StringExtension, UnPascalCaseSplitsWordsAndKeepsRunsOfCapitals) {
    // In a run of capitals the last one starts the next word if a small letter follows, so
    // "HTMLParser" breaks before the P. A capital that already has a blank before it gets no
    // second one, and É must count as a capital although it takes two bytes.
    const struct {
        const char* text;
        const char* spaced;
    } cases[] = {
        {"PascalCase", "Pascal Case"},
        {"HTMLParser", "HTML Parser"},
        {"ParseHTML", "Parse HTML"},
        {"already Spaced", "already Spaced"},
        {"A", "A"},
        {"", ""},
        {"lowerThenUpper", "lower Then Upper"},
        {"ÉcoleNormale", "École Normale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringExtension::UnPascalCase(c.text), c.spaced);
    }
}

TEST(StringExtension, DiacriticsAreFoundAndRemovedWithTheMarkCategories) {
    EXPECT_EQ(StringExtension::RemoveDiacritics("Café naïve"), "Cafe naive");
    // Spacing combining (U+0903) and enclosing (U+20DD) marks go too; base letters stay.
    EXPECT_EQ(StringExtension::RemoveDiacritics("क\u0903 O\u20DD"), "क O");
    EXPECT_TRUE(StringExtension::IsDiacriticsed("é"));
    // RemoveDiacritics strips this enclosing mark, but IsDiacriticsed doesn't count it, so a false
    // answer here doesn't mean that removal would leave the text unchanged.
    EXPECT_FALSE(StringExtension::IsDiacriticsed("e\u20DD"));
    // The precomposed ñ has to be decomposed first, into n and the combining tilde U+0303, before
    // there is a mark to return. Text without a mark gives U+0000.
    EXPECT_EQ(StringExtension::GetAccent("ñ"), U'\u0303');
    EXPECT_EQ(StringExtension::GetAccent("plain"), U'\0');
}

TEST(StringExtension, FixNewLineTurnsCarriageReturnsAndEndOfTextIntoLineFeeds) {
    // Carriage returns are replaced one for one and not as part of a pair, so "\r\n" becomes two
    // line feeds. The literal is split before the d because d is a hex digit and would otherwise
    // be read as part of the \x03 escape.
    EXPECT_EQ(StringExtension::FixNewLine("a\r\nb\rc\x03"
                                          "d"),
              "a\n\nb\nc\nd");
}

TEST(StringExtension, TagsAreStrippedByPatternOrByOnePass) {
    EXPECT_EQ(StringExtension::StripTagsRegex("<b>bold</b> and <color=red>red</color>"), "bold and red");
    // A tag does not span a line break.
    EXPECT_EQ(StringExtension::StripTagsRegex("a <b\n> c"), "a <b\n> c");
    // The single pass drops every '>', even one that closes no tag, which leaves the two blanks
    // around it side by side in "3  2". An unclosed '<' swallows the rest of the text, as the next
    // check shows.
    EXPECT_EQ(StringExtension::StripTagsCharArray("<b>bold</b> 3 > 2"), "bold 3  2");
    EXPECT_EQ(StringExtension::StripTagsCharArray("open <never closed"), "open ");
}

TEST(StringExtension, SplitKeepsOrDropsEmptyPieces) {
    EXPECT_THAT(StringExtension::Split("a,,b,", ",", StringSplitOptions::None),
                ElementsAre("a", "", "b", ""));
    EXPECT_THAT(StringExtension::Split("a,,b,", ",", StringSplitOptions::RemoveEmptyEntries),
                ElementsAre("a", "b"));
    EXPECT_THAT(StringExtension::Split("a--b", "--", StringSplitOptions::None), ElementsAre("a", "b"));
    // An empty separator splits nothing and gives the whole text back as one piece.
    EXPECT_THAT(StringExtension::Split("whole", "", StringSplitOptions::None), ElementsAre("whole"));
}

TEST(StringExtension, OccurenceCountCountsOverlapsAndRefusesAnEmptyText) {
    // The search moves on by one character after a match, so "aa" is found at 0, 1 and 2.
    // NthIndexOf below continues after the end of a match instead and finds the second "aa" at 2.
    EXPECT_EQ(StringExtension::OccurenceCount("aaaa", "aa"), 3);
    EXPECT_EQ(StringExtension::OccurenceCount("abcabc", "bc"), 2);
    EXPECT_EQ(StringExtension::OccurenceCount("abc", "x"), 0);
    EXPECT_THROW(StringExtension::OccurenceCount("abc", ""), std::invalid_argument);
}

TEST(StringExtension, NthIndexOfCountsNonOverlappingOccurrencesFromOne) {
    // Counting starts at one, so n = 0 gives -1 just as an n beyond the last occurrence does. In
    // "--a--" the first match takes positions 0 and 1, and the second starts at 3.
    const struct {
        const char* target;
        const char* value;
        int n;
        int index;
    } cases[] = {
        {"abab", "b", 1, 1},  {"abab", "b", 2, 3}, {"abab", "b", 3, -1},  {"abab", "b", 0, -1},
        {"aaaa", "aa", 2, 2}, {"xyz", "q", 1, -1}, {"--a--", "--", 2, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.value + " " + std::to_string(c.n));
        EXPECT_EQ(StringExtension::NthIndexOf(c.target, c.value, c.n), c.index);
    }
}

TEST(StringExtension, ContainsComparesAsItsKindSays) {
    EXPECT_TRUE(StringExtension::Contains("Hello World", "World", StringComparison::Ordinal));
    EXPECT_FALSE(StringExtension::Contains("Hello World", "world", StringComparison::Ordinal));
    EXPECT_TRUE(StringExtension::Contains("Hello World", "WORLD", StringComparison::OrdinalIgnoreCase));
    // Ignoring case must fold ß to ss, so seven letters match six. Comparing the texts character
    // by character would miss this.
    EXPECT_TRUE(StringExtension::Contains("STRASSE", "straße", StringComparison::OrdinalIgnoreCase));
    // Culture-aware: a precomposed é equals e with a combining accent.
    EXPECT_TRUE(StringExtension::Contains("caf\u00E9", "cafe\u0301", StringComparison::InvariantCulture));
    EXPECT_FALSE(StringExtension::Contains("caf\u00E9", "cafe\u0301", StringComparison::Ordinal));
    EXPECT_FALSE(StringExtension::Contains("Café", "CAFÉ", StringComparison::CurrentCulture));
    EXPECT_TRUE(StringExtension::Contains("Café", "CAFÉ", StringComparison::CurrentCultureIgnoreCase));
    // An empty value is contained in any text, while OccurenceCount throws for one.
    EXPECT_TRUE(StringExtension::Contains("any", "", StringComparison::InvariantCulture));
}

TEST(StringExtension, EndsWithAndStartsWithAnswerInBothArgumentOrders) {
    // Either argument may be the ending of the other, so callers can pass the two in any order.
    // The result is false just when neither ends with the other.
    EXPECT_TRUE(StringExtension::EndsWith("Hop", "Pillar Hop"));
    EXPECT_TRUE(StringExtension::EndsWith("Pillar Hop", "Hop"));
    EXPECT_FALSE(StringExtension::EndsWith("Pillar Hop", "Pillar"));
    EXPECT_TRUE(StringExtension::StartsWith("Pillar", "Pillar Hop"));
    EXPECT_TRUE(StringExtension::StartsWith("Pillar Hop", "Pillar"));
    EXPECT_FALSE(StringExtension::StartsWith("Pillar Hop", "Hop"));
}

TEST(StringExtension, RegexMatchFindsThePatternAnywhereAndRefusesABrokenOne) {
    EXPECT_TRUE(StringExtension::RegexMatch("[0-9]{3}", "code 123!"));
    // The pattern is searched for within the text, so a caller who wants the whole text to match
    // must anchor it with ^ and $.
    EXPECT_FALSE(StringExtension::RegexMatch("^[0-9]{3}$", "code 123!"));
    EXPECT_THROW(StringExtension::RegexMatch("(unclosed", "x"), std::invalid_argument);
}

TEST(StringExtension, IsValidIPAddressWantsAWholeDottedQuadOfBytes) {
    EXPECT_TRUE(StringExtension::IsValidIPAddress("the server at 192.168.0.1 answered"));
    EXPECT_FALSE(StringExtension::IsValidIPAddress("256.1.1.1"));
    EXPECT_TRUE(StringExtension::IsValidIPAddress("0.0.0.0"));
    EXPECT_FALSE(StringExtension::IsValidIPAddress("1.2.3"));
}

TEST(StringExtension, CheckEmojiFindsPictographsFlagsKeycapsAndSequences) {
    // Digits and '#' carry the Emoji property in Unicode, so that property alone would flag the
    // first row. A digit counts when the variation selector and the keycap mark follow it. The
    // family row is several people held together by zero-width joiners.
    const struct {
        const char* text;
        bool emoji;
    } cases[] = {
        {"plain text 123 #", false},         {"smile 😀", true},      {"thumb 👍🏽", true},
        {"family 👨‍👩‍👧", true}, {"flag 🇫🇷", true},      {"keycap 1\uFE0F\u20E3", true},
        {"heart \u2764\uFE0F", true},        {"accents éàü", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(StringExtension::CheckEmoji(c.text), c.emoji);
    }
}

TEST(StringExtension, Base64IsStandardWithPaddingAndRefusesOtherText) {
    EXPECT_EQ(StringExtension::ToBase64(""), "");
    EXPECT_EQ(StringExtension::ToBase64("Pillar"), "UGlsbGFy");
    // Three bytes fill four characters exactly. The two bytes of "Hi" leave one place to pad, and
    // so does "é", which is one character but two bytes in UTF-8.
    EXPECT_EQ(StringExtension::ToBase64("Hop"), "SG9w");
    EXPECT_EQ(StringExtension::ToBase64("Hi"), "SGk=");
    EXPECT_EQ(StringExtension::ToBase64("é"), "w6k=");
    EXPECT_EQ(StringExtension::FromBase64("SGk="), "Hi");
    // In order: padding left out, padding before the last character, a character outside the
    // alphabet, too much padding, and padding with no data.
    for (const char* bad : {"SGk", "SG=k", "S*k=", "SGk===", "===="}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(StringExtension::FromBase64(bad), std::invalid_argument);
    }
}

TEST_F(StringExtensionTest, ObfuscationIsItsOwnInverseAndKeepsTheLength) {
    // The 300 letters run past the 138 characters of the key twice, so the key has to serve again
    // from its start or the tail would fail. The row with umlauts, Chinese and emoji checks
    // characters above the range of the key.
    const std::string cases[] = {"", "a", "The quick brown fox", "Grüße 世界 😀🇫🇷", std::string(300, 'z')};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const std::string hidden = StringExtension::XoREncode(text);
        // Empty text has nothing to change and stays empty, so it can't differ from its input.
        if (!text.empty()) {
            EXPECT_NE(hidden, text);
        }
        EXPECT_EQ(StringExtension::XoREncode(hidden), text);
    }
}

TEST_F(StringExtensionTest, DecodeOfEncodeGivesTheTextBackAndNotBase64GivesNothing) {
    for (const std::string text : {"save slot 3", "ÄÖÜ äöü ß", "😀 emoji", ""}) {
        SCOPED_TRACE(text);
        const std::optional<std::string> encoded = StringExtension::Encode(text);
        // This has to be an ASSERT, since the next line reads the optional and must not run when
        // it is empty.
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(StringExtension::Decode(*encoded), text);
    }
    // The blank and '!' are outside the Base64 alphabet. Decode reports that as an empty result,
    // where FromBase64 throws.
    EXPECT_EQ(StringExtension::Decode("not base64!"), std::nullopt);
}

TEST_F(StringExtensionTest, AnotherKeyDoesNotRestoreTheText) {
    const std::string hidden = StringExtension::XoREncode("secret");
    std::string other = TestPassword();
    // Choosing between two letters makes sure the new character differs from the old one. The
    // first key character is a single byte, so the key still has 138 characters and is accepted.
    other[0] = other[0] == 'X' ? 'Y' : 'X';
    StringExtension::SetStringObfuscatorPassword(other);
    EXPECT_NE(StringExtension::XoREncode(hidden), "secret");
}

TEST(StringExtension, ObfuscationKeyMustBe138LowCharacters) {
    EXPECT_THROW(StringExtension::SetStringObfuscatorPassword("short"), std::invalid_argument);
    std::string wide = TestPassword();
    // One single-byte character gives way to one three-byte character, so the count stays at 138
    // and the refusal can come just from the character being above U+00FF.
    wide.replace(0, 1, "\u20AC");
    EXPECT_THROW(StringExtension::SetStringObfuscatorPassword(wide), std::invalid_argument);
}

}  // namespace
