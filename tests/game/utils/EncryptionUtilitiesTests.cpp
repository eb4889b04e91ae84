/*
 * Checks random integers and AES-256-CBC encryption of strings. The integer tests go from decoding
 * four bytes, through a replaceable generator function, to statistics over the default generator.
 * The encryption tests share one fixed key and vector, compare against known cipher texts, run
 * round trips, and then feed bad arguments and damaged input. Bad arguments must give
 * std::invalid_argument and a log entry; a wrong key or altered cipher text must give
 * CryptographicException.
 */
#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include <climits>
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/utils/CryptographicException.hpp"
#include "game/utils/EncryptionUtilities.hpp"

using VeltranUtils::EncryptionStatic::CryptographicException;
using VeltranUtils::EncryptionStatic::EncryptionUtilities;
using Bytes = std::vector<unsigned char>;

namespace {

TEST(EncryptionUtilities, FourBytesReadAsLittleEndianTwosComplement) {
    // The first byte is the lowest: 01 00 00 80 reads as 0x80000001, which in two's complement is
    // INT32_MIN + 1.
    const struct {
        std::array<unsigned char, 4> bytes;
        std::int32_t value;
    } cases[] = {
        {{0x00, 0x00, 0x00, 0x00}, 0},
        {{0x01, 0x00, 0x00, 0x00}, 1},
        {{0x01, 0x00, 0x00, 0x80}, INT32_MIN + 1},
        {{0x00, 0x00, 0x00, 0x80}, INT32_MIN},
        {{0xFF, 0xFF, 0xFF, 0x7F}, INT32_MAX},
        {{0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0x78, 0x56, 0x34, 0x12}, 0x12345678},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.value);
        EXPECT_EQ(EncryptionUtilities::ReadInt32LittleEndian(test.bytes), test.value);
    }
}

// Takes the place of the random generator with a known answer. It follows the same convention as
// the failing one below: 1 means the buffer was filled, 0 means it was not.
int FillWithMostNegativePlusOne(unsigned char* buffer, int length) {
    const unsigned char bytes[] = {0x01, 0x00, 0x00, 0x80};
    // A request for another size reports failure, so the caller would throw instead of this
    // function writing past a shorter buffer.
    if (length != 4) {
        return 0;
    }
    std::memcpy(buffer, bytes, sizeof bytes);
    return 1;
}

int FailingFill(unsigned char* /*buffer*/, int /*length*/) {
    return 0;
}

TEST(EncryptionUtilities, ReadsTheGeneratorsFourBytesInBufferOrder) {
    // The bytes are not symmetric, so the order shows: read from the other end they would give
    // 0x01000080, a positive number.
    EXPECT_EQ(EncryptionUtilities::GetTrueRandomInt(&FillWithMostNegativePlusOne), INT32_MIN + 1);
}

TEST(EncryptionUtilities, FailingGeneratorThrowsInsteadOfAnsweringAWeakValue) {
    EXPECT_THROW(EncryptionUtilities::GetTrueRandomInt(&FailingFill), std::runtime_error);
}

TEST(EncryptionUtilities, TrueRandomIntCoversEveryBitAndIsNegativeAboutHalfTheTime) {
    // 2000 draws: a bit stuck for all of them has odds 2^-1999; the negative share leaves 0.4-0.6
    // more than eight standard deviations away.
    constexpr int draws = 2000;
    // Gathers the bits that were 1 in at least one draw, while allOnes keeps the bits that were 1
    // in each draw so far. All ones in the first and zero in the second prove that each of the 32
    // bits was seen both set and clear.
    std::uint32_t anyOne = 0;
    std::uint32_t allOnes = ~0u;
    int negatives = 0;
    for (int i = 0; i < draws; ++i) {
        const std::int32_t value = EncryptionUtilities::GetTrueRandomInt();
        anyOne |= static_cast<std::uint32_t>(value);
        allOnes &= static_cast<std::uint32_t>(value);
        negatives += value < 0 ? 1 : 0;
    }
    EXPECT_EQ(anyOne, ~0u);
    EXPECT_EQ(allOnes, 0u);
    // The bounds work out to 800 and 1200 negatives out of 2000, both exclusive.
    EXPECT_GT(negatives, draws * 4 / 10);
    EXPECT_LT(negatives, draws * 6 / 10);
}

// ---- AES-256-CBC ------------------------------------------------------------------------------------

Bytes Counting(std::size_t length, unsigned char first = 0) {
    // Bytes count upward from first, so Counting(32, 100) holds 100 to 131. The arithmetic is on
    // unsigned char and would wrap to 0 after 255.
    Bytes bytes(length);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

// Defined after Counting and before the tests use it. The reference cipher texts below hold only
// for these exact bytes, 0 to 31 for the key and 0 to 15 for the vector.
const Bytes kKey = Counting(32);
const Bytes kIV = Counting(16);

TEST(EncryptionUtilities, EncryptsAsAes256CbcWithPkcs7Padding) {
    // Reference cipher texts from `openssl enc -aes-256-cbc` under the same key and vector.
    EXPECT_EQ(EncryptionUtilities::EncryptString("hello", kKey, kIV),
              (Bytes{0x7f, 0xd1, 0x2d, 0xaf, 0xb7, 0xe9, 0x59, 0x9d, 0x0b, 0x84, 0x9a, 0xd8, 0xc2, 0xe3, 0xc2,
                     0x1f}));
    // An aligned text gains a whole block of padding.
    EXPECT_EQ(EncryptionUtilities::EncryptString("0123456789abcdef", kKey, kIV),
              (Bytes{0xe2, 0x3f, 0xc0, 0xb9, 0x1c, 0x7b, 0xd6, 0x44, 0x25, 0xc5, 0x59,
                     0x73, 0x6e, 0x9b, 0x0c, 0x58, 0x48, 0x5e, 0xc1, 0xd6, 0xa7, 0x1e,
                     0x61, 0x59, 0x32, 0x32, 0x5d, 0x65, 0x06, 0xec, 0x37, 0x00}));
}

TEST(EncryptionUtilities, DecryptingWhatWasEncryptedGivesTheTextBack) {
    // The lengths sit around the block size of 16, where padding changes. The last text gives its
    // length, 12, so that the zero byte inside it is kept.
    const std::string cases[] = {
        "a",
        "fifteen bytes!!",
        "sixteen bytes!!!",
        "seventeen bytes!!",
        std::string(100, 'x') + " several blocks",
        "Grüße, 世界, ½ — 😀🇫🇷",
        std::string("nul \0 inside", 12),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const Bytes cipher = EncryptionUtilities::EncryptString(text, kKey, kIV);
        // Padding adds between 1 and 16 bytes, so 15 bytes of text give 16 of cipher text, while
        // 16 and 17 both give 32.
        EXPECT_EQ(cipher.size(), (text.size() / 16 + 1) * 16);
        EXPECT_EQ(EncryptionUtilities::DecryptBytes(cipher, kKey, kIV), text);
    }
}

TEST(EncryptionUtilities, LeadingByteOrderMarkIsDroppedOnDecryption) {
    // The three escaped bytes are the UTF-8 byte order mark. The encryption side gets them as part
    // of the text, and they have to be missing from what comes back.
    const Bytes cipher = EncryptionUtilities::EncryptString("\xEF\xBB\xBFplain", kKey, kIV);
    EXPECT_EQ(EncryptionUtilities::DecryptBytes(cipher, kKey, kIV), "plain");
}

// One call with at least one bad argument. Key and vector are given as lengths only, because their
// contents do not matter to the refusal.
struct RefusedCase {
    const char* name;
    bool decrypt;
    // Text for encryption; for decryption its characters are copied one by one into a byte vector.
    std::string input;
    std::size_t keyLength;
    std::size_t ivLength;
    const char* message;
};

class EncryptionRefuses : public testing::TestWithParam<RefusedCase> {};

TEST_P(EncryptionRefuses, BadArgumentsAreLoggedAndThrownBeforeAnyCryptography) {
    const RefusedCase& c = GetParam();
    // Has to exist before the call, so that the error written during it is captured.
    const Engine::LogCapture log;
    const Bytes key = Counting(c.keyLength);
    const Bytes iv = Counting(c.ivLength);
    try {
        if (c.decrypt) {
            EncryptionUtilities::DecryptBytes(Bytes(c.input.begin(), c.input.end()), key, iv);
        } else {
            EncryptionUtilities::EncryptString(c.input, key, iv);
        }
        // Reached only if the call returns normally. FAIL leaves the test at once, so the log
        // check below is not run on a call that was not refused.
        FAIL() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), c.message);
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, c.message));
}

// Some rows break two arguments at once to fix the order of the checks: input first, then key,
// then vector. With a key of 16 bytes and a vector of 3, the message must be the one about the
// key.
INSTANTIATE_TEST_SUITE_P(
    EncryptionUtilities, EncryptionRefuses,
    testing::Values(
        RefusedCase{"EmptyTextEvenWithAWrongKey", false, "", 16, 16, "String to encrypt is null or empty!"},
        RefusedCase{"SixteenByteKeyBeforeTheVector", false, "text", 16, 3,
                    "Encryption key is null or has illegal length!"},
        RefusedCase{"NoKey", false, "text", 0, 16, "Encryption key is null or has illegal length!"},
        RefusedCase{"LongKey", false, "text", 33, 16, "Encryption key is null or has illegal length!"},
        RefusedCase{"ShortVector", false, "text", 32, 15, "Encryption IV is null or has illegal length!"},
        RefusedCase{"LongVector", false, "text", 32, 32, "Encryption IV is null or has illegal length!"},
        RefusedCase{"EmptyBytesEvenWithAWrongKey", true, "", 0, 0, "Byte[] to decrypt is null or empty!"},
        RefusedCase{"DecryptWithAShortKey", true, std::string(16, 'c'), 31, 16,
                    "Encryption key is null or has illegal length!"},
        RefusedCase{"DecryptWithoutVector", true, std::string(16, 'c'), 32, 0,
                    "Encryption IV is null or has illegal length!"}),
    [](const testing::TestParamInfo<RefusedCase>& param) { return std::string(param.param.name); });

// The damage is applied to a valid cipher text, and key supplies the key used for decrypting it.
// Both are plain function pointers, so the lambdas given for them must not capture anything.
struct DamageCase {
    const char* name;
    Bytes (*damage)(Bytes cipher);
    Bytes (*key)();
};

Bytes Untouched(Bytes cipher) {
    return cipher;
}

class DecryptionFails : public testing::TestWithParam<DamageCase> {};

// Key, vector and text are fixed, so each case decrypts to the same bytes on each run. With random
// keys, a wrong key would now and then produce valid padding by chance.
TEST_P(DecryptionFails, WrongKeyOrDamagedCipherTextThrowsCryptographicException) {
    const DamageCase& c = GetParam();
    const Bytes cipher =
        EncryptionUtilities::EncryptString("Pillar Hop keeps its secrets in three blocks.", kKey, kIV);
    // The text has 45 bytes, padded to 48. The cases below rely on this layout, with bytes 0 to
    // 15, 16 to 31 and 32 to 47 as the three blocks.
    ASSERT_EQ(cipher.size(), 48u);
    EXPECT_THROW(EncryptionUtilities::DecryptBytes(c.damage(cipher), c.key(), kIV), CryptographicException);
}

INSTANTIATE_TEST_SUITE_P(
    EncryptionUtilities, DecryptionFails,
    testing::Values(DamageCase{"OneBitOfTheKey", Untouched,
                               [] {
                                   Bytes key = kKey;
                                   key[0] ^= 0x01;
                                   return key;
                               }},
                    DamageCase{"AnotherKey", Untouched, [] { return Counting(32, 100); }},
                    DamageCase{"LastByteMissing",
                               [](Bytes cipher) {
                                   // Leaves 47 bytes, which is no multiple of the block size.
                                   cipher.pop_back();
                                   return cipher;
                               },
                               [] { return kKey; }},
                    DamageCase{"LastBlockMissing",
                               [](Bytes cipher) {
                                   // The second block now comes last. Its text ends in a space,
                                   // 0x20, which is no valid padding length for blocks of 16.
                                   cipher.resize(32);
                                   return cipher;
                               },
                               [] { return kKey; }},
                    DamageCase{"BitFlippedInTheLastBlock",
                               [](Bytes cipher) {
                                   // Byte 40 lies in the third block, the one that carries the
                                   // padding.
                                   cipher[40] ^= 0x10;
                                   return cipher;
                               },
                               [] { return kKey; }},
                    DamageCase{"BitFlippedInTheFirstBlock",
                               [](Bytes cipher) {
                                   // In CBC this scrambles the first block of text and flips the
                                   // same bit of byte 19 in the second, turning an s into 0xF3
                                   // followed by a space, which is not valid UTF-8. The padding in
                                   // the third block stays intact, so a padding check by itself
                                   // would not notice.
                                   cipher[3] ^= 0x80;
                                   return cipher;
                               },
                               [] { return kKey; }},
                    DamageCase{"OneBlockOfZeros", [](Bytes) { return Bytes(16, 0); }, [] { return kKey; }}),
    [](const testing::TestParamInfo<DamageCase>& param) { return std::string(param.param.name); });

TEST(EncryptionUtilities, GeneratedKeysHaveTheirLengthsDifferEachTimeAndWork) {
    Bytes key;
    Bytes iv;
    EncryptionUtilities::GenerateAesKeyAndIV(key, iv);
    Bytes otherKey;
    Bytes otherIV;
    // A second pair from a separate call shows that neither the key nor the vector is a constant;
    // two equal random values of these sizes are too unlikely to matter.
    EncryptionUtilities::GenerateAesKeyAndIV(otherKey, otherIV);
    ASSERT_EQ(key.size(), 32u);
    ASSERT_EQ(iv.size(), 16u);
    EXPECT_NE(key, otherKey);
    EXPECT_NE(iv, otherIV);
    EXPECT_EQ(
        EncryptionUtilities::DecryptBytes(EncryptionUtilities::EncryptString("fresh", key, iv), key, iv),
        "fresh");
}

}  // namespace
