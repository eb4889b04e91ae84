#include <string>

#include <gtest/gtest.h>

#include "game/save/UserSettings.hpp"

namespace {

struct SettingsText {
    const char* name;
    const char* text;
    bool reducedMotion;
    bool broken;
};

class UserSettingsText : public ::testing::TestWithParam<SettingsText> {};

TEST_P(UserSettingsText, ReadsWhatIsThereAndKeepsTheDefaultsForTheRest) {
    bool broken = !GetParam().broken;
    const UserSettings settings = UserSettings::Parse(GetParam().text, &broken);
    EXPECT_EQ(settings.reducedMotion, GetParam().reducedMotion);
    EXPECT_EQ(broken, GetParam().broken);
}

const SettingsText texts[] = {
    {"On", R"({"reducedMotion": true})", true, false},
    {"Off", R"({"reducedMotion": false})", false, false},
    {"MissingKey", R"({})", false, false},
    {"UnknownKeysLeftAlone", R"({"reducedMotion": true, "later": 3})", true, false},
    {"WrongType", R"({"reducedMotion": "yes"})", false, false},
    {"NotJson", "{reducedMotion", false, true},
    {"NotAnObject", "[true]", false, true},
    {"Empty", "", false, true},
};

INSTANTIATE_TEST_SUITE_P(Settings, UserSettingsText, ::testing::ValuesIn(texts),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
