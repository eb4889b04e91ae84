/*
 * Checks how integers and colours become text: HTML colours are written as red, green, blue,
 * alpha, whatever the order in the source value, and decimal numbers get thousands separators.
 */
#include <gtest/gtest.h>

#include "game/utils/Color32Extension.hpp"
#include "game/utils/IntExtension.hpp"
#include "game/utils/UIntExtension.hpp"

using VeltranUtils::Color::Color32;
using VeltranUtils::Color::Color32Extension;
using VeltranUtils::Int::IntExtension;
using VeltranUtils::Int::UIntExtension;

namespace {

TEST(HtmlColor, EveryByteIsTwoLowerCaseDigits) {
    EXPECT_EQ(IntExtension::ToHtmlColor(0x12ABEF), "#12abefff");
    EXPECT_EQ(IntExtension::ToHtmlColor(0x000A00), "#000a00ff");
    // The top byte of an int colour is not alpha: it is dropped.
    EXPECT_EQ(IntExtension::ToHtmlColor(-1), "#ffffffff");
    // An unsigned colour carries alpha in its top byte, and it moves to the end: 80 FF 00 00
    // becomes ff 00 00 80.
    EXPECT_EQ(UIntExtension::ToHtmlColor(0x80FF0000u), "#ff000080");
    EXPECT_EQ(UIntExtension::ToHtmlColor(0x01020304u), "#02030401");
    EXPECT_EQ(Color32Extension::ToHtmlColor(Color32{1, 0xab, 0, 0x7f}), "#01ab007f");
}

TEST(IntExtension, AmericanFormatGroupsThousands) {
    // The sign is not counted as a digit, so -100 does not become "-,100".
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"}, {-100, "-100"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(IntExtension::ConvertToAmericanFormat(value), expected);
    }
}

}  // namespace
