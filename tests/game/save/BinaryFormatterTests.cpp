/*
 * Pins down, byte for byte, the framing that wraps one string in a save file. Expected streams are
 * put together by hand from a header, a string record, a length prefix, the text and an end byte,
 * then compared with what the formatter writes and fed to its reader. Bad streams go through one
 * helper that turns the failure into its message, so each case also proves which check caught it.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/platform/BinaryFormatter.hpp"
#include "tests/game/save/SaveTestSupport.hpp"

using Engine::BinaryFormatter;
using SaveTest::Bytes;
using SaveTest::BytesOf;
using SaveTest::Concat;

namespace {

const Bytes header = {0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF,
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
// The first byte is the record type, 6, and the next four hold the object id, 1, low byte first.
// The reader wants this id to equal the root id in the header.
const Bytes stringRecord = {0x06, 0x01, 0x00, 0x00, 0x00};
const Bytes messageEnd = {0x0B};
// Objects in one file are initialised in the order they are written, so this must stay below the
// three pieces it joins.
const Bytes abcStream = Concat({header, stringRecord, {0x03, 0x61, 0x62, 0x63}, messageEnd});

// Returns the message of a failed read. A read that succeeds gives "no failure", which matches
// none of the expected messages, and an exception of another type escapes and fails the test.
std::string FailureOf(const Bytes& stream) {
    try {
        BinaryFormatter::DeserializeString(stream);
    } catch (const Engine::SerializationException& failure) {
        return failure.what();
    }
    return "no failure";
}

// The count is 17 for the header, 5 for the string record, 1 for the prefix, 3 for the text and 1
// for the end.
TEST(SaveBinaryFormatter, OneShortStringIsTwentySevenBytesExactly) {
    EXPECT_EQ(BinaryFormatter::Serialize("abc"), abcStream);
    EXPECT_EQ(BinaryFormatter::DeserializeString(abcStream), "abc");
}

// Each prefix byte carries seven bits, with the top bit set when more follow. For 200 the low
// seven bits are 0x48, written as 0xC8, and the remaining 1 follows. The cases sit on both sides
// of 127 and 16383, where the prefix grows by a byte.
TEST(SaveBinaryFormatter, LengthPrefixIsSevenBitGroupsLowFirst) {
    const struct {
        std::size_t length;
        Bytes prefix;
    } cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {200, {0xC8, 0x01}},
        {16383, {0xFF, 0x7F}},
        {16384, {0x80, 0x80, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const Bytes stream = BinaryFormatter::Serialize(text);
        EXPECT_EQ(stream, Concat({header, stringRecord, c.prefix, BytesOf(text), messageEnd}));
        EXPECT_EQ(BinaryFormatter::DeserializeString(stream), text);
    }
    // 17 + 5 + 2 + 200 + 1, with a prefix of two bytes.
    EXPECT_EQ(BinaryFormatter::Serialize(std::string(200, 'x')).size(), 225u);
}

TEST(SaveBinaryFormatter, EveryTruncationIsAnEndOfStream) {
    EXPECT_EQ(FailureOf({}), "Attempting to deserialize an empty stream.");
    // Starts at 1 because an empty stream has a message of its own, and stops at 26 bytes because
    // 27 are the whole stream.
    for (std::size_t kept = 1; kept < abcStream.size(); ++kept) {
        SCOPED_TRACE(kept);
        EXPECT_EQ(FailureOf(Bytes(abcStream.begin(), abcStream.begin() + static_cast<std::ptrdiff_t>(kept))),
                  "End of Stream encountered before parsing was completed.");
    }
}

// Each stream breaks one rule, and the exact message shows which check stopped it. Plain text
// gives type 123 because that is the code of its opening brace. Prefix FF FF FF FF 0F sets all 32
// bits, which is -1 as a signed number. With 07 at the end it is 2147483647, a legal length that
// the stream is too short for.
TEST(SaveBinaryFormatter, StreamsThatHoldNoSingleStringAreRejected) {
    const struct {
        const char* name;
        Bytes stream;
        const char* failure;
    } cases[] = {
        {"plain text", BytesOf("{\"General\":null}"),
         "The stream does not begin with a serialization header (record type 123)."},
        {"version 2.0",
         Concat({{0x00, 0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0, 0, 0, 0, 0, 0, 0},
                 stringRecord,
                 {0x00},
                 messageEnd}),
         "The stream's format version is 2.0; only 1.0 can be read."},
        {"message end instead of an object", Concat({header, messageEnd}),
         "The stream holds a record of type 11 where a string object was expected."},
        {"a class record", Concat({header, {0x05, 0x01, 0, 0, 0}, messageEnd}),
         "The stream holds a record of type 5 where a string object was expected."},
        {"a string that is not the root", Concat({header, {0x06, 0x02, 0, 0, 0, 0x00}, messageEnd}),
         "The string object has id 2 but the stream's root is 1."},
        {"a length prefix of six bytes", Concat({header, stringRecord, {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}}),
         "The string's length prefix runs over five bytes."},
        {"a negative length", Concat({header, stringRecord, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, messageEnd}),
         "The string's length prefix gives a negative length."},
        {"the largest length over a short stream",
         Concat({header, stringRecord, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, messageEnd}),
         "End of Stream encountered before parsing was completed."},
        {"a second object after the string",
         Concat({header, stringRecord, {0x00}, stringRecord, {0x00}, messageEnd}),
         "The stream holds a record of type 6 after the string where the end of the message was expected."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf(c.stream), c.failure) << c.name;
    }
}

// Reading stops at the end byte, so a longer file still gives its string.
TEST(SaveBinaryFormatter, BytesAfterTheMessageEndAreNotRead) {
    EXPECT_EQ(BinaryFormatter::DeserializeString(Concat({abcStream, BytesOf("left over")})), "abc");
}

// A sequence that starts validly and is then cut gives one replacement character for all its
// bytes, as E2 82 does. Where the second byte already cannot follow the first, as in ED A0 80,
// each byte is replaced by itself and three characters come out.
TEST(SaveBinaryFormatter, InvalidUtf8ReadsAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        Bytes payload;
        std::string text;
    } cases[] = {
        {"accents, euro sign and an emoji", BytesOf("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"),
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"a lone continuation byte", {'a', 0x80, 'b'}, "a" + replacement + "b"},
        {"an overlong slash", {0xC0, 0xAF}, replacement + replacement},
        {"a surrogate", {0xED, 0xA0, 0x80}, replacement + replacement + replacement},
        {"a cut three-byte sequence", {0xE2, 0x82, 'x'}, replacement + "x"},
        {"a cut sequence at the end", {'x', 0xF0, 0x9F, 0x98}, "x" + replacement},
        {"beyond U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, replacement + replacement + replacement + replacement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The size is written as a single prefix byte, which is right only below 128; the longest
        // payload here has nine bytes.
        const Bytes stream = Concat(
            {header, stringRecord, {static_cast<std::uint8_t>(c.payload.size())}, c.payload, messageEnd});
        EXPECT_EQ(BinaryFormatter::DeserializeString(stream), c.text);
    }
}

}  // namespace
