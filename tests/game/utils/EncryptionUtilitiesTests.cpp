#include <array>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include <climits>
#include <gtest/gtest.h>

#include "game/utils/EncryptionUtilities.hpp"

using VeltranUtils::EncryptionStatic::EncryptionUtilities;

namespace {

TEST(EncryptionUtilities, FourBytesReadAsLittleEndianTwosComplement) {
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

int FillWithMostNegativePlusOne(unsigned char* buffer, int length) {
    const unsigned char bytes[] = {0x01, 0x00, 0x00, 0x80};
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
    EXPECT_EQ(EncryptionUtilities::GetTrueRandomInt(&FillWithMostNegativePlusOne), INT32_MIN + 1);
}

TEST(EncryptionUtilities, FailingGeneratorThrowsInsteadOfAnsweringAWeakValue) {
    EXPECT_THROW(EncryptionUtilities::GetTrueRandomInt(&FailingFill), std::runtime_error);
}

TEST(EncryptionUtilities, TrueRandomIntCoversEveryBitAndIsNegativeAboutHalfTheTime) {
    // 2000 draws: a bit stuck for all of them has odds 2^-1999; the negative share leaves 0.4-0.6
    // more than eight standard deviations away.
    constexpr int draws = 2000;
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
    EXPECT_GT(negatives, draws * 4 / 10);
    EXPECT_LT(negatives, draws * 6 / 10);
}

}  // namespace
