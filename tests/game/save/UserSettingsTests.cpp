/*
 * Runs Decode over a table of texts to check the reducedMotion flag, which is false unless the
 * text holds a real true, and to separate tolerated content from text reported as broken.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/save/UserSettingsFile.hpp"

namespace {

struct SettingsText {
    const char* name;
    const char* text;
    bool reducedMotion;
    bool broken;
};

class UserSettingsText : public ::testing::TestWithParam<SettingsText> {};

TEST_P(UserSettingsText, ReadsWhatIsThereAndKeepsTheDefaultsForTheRest) {
    std::string problem;
    const UserSettings settings = UserSettingsFile::Decode(GetParam().text, &problem);
    EXPECT_EQ(settings.reducedMotion, GetParam().reducedMotion);
    EXPECT_EQ(!problem.empty(), GetParam().broken) << problem;
}

// A wrong type is tolerated, so "yes" gives false with no problem. Each name becomes part of a
// test name, so it must be unique and made of letters, digits or underscores.
const SettingsText texts[] = {
    {"On", R"({"reducedMotion": true})", true, false},
    {"Off", R"({"reducedMotion": false})", false, false},
    {"MissingKey", R"({})", false, false},
    {"UnknownKeysLeftAlone", R"({"reducedMotion": true, "later": 3})", true, false},
    {"WrongType", R"({"reducedMotion": "yes"})", false, false},
    {"NotJson", "{reducedMotion", false, true},
    {"NotAnObject", "[true]", false, true},
    {"EmptyIsAFileNotYetWritten", "", false, false},
};

INSTANTIATE_TEST_SUITE_P(Settings, UserSettingsText, ::testing::ValuesIn(texts),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
