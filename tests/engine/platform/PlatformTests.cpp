#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "tests/support/TemporaryFolder.hpp"

using namespace Engine;

namespace {

TEST(Platform, LocaleNamesGiveTheirLanguage) {
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {{"fr_FR.UTF-8", SystemLanguage::French},  {"fr", SystemLanguage::French},
                 {"en_GB.UTF-8", SystemLanguage::English}, {"C", SystemLanguage::English},
                 {"C.UTF-8", SystemLanguage::English},     {"de_DE@euro", SystemLanguage::German},
                 {"xx_YY", SystemLanguage::Unknown},       {"", SystemLanguage::Unknown}};
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::LanguageFromLocaleName(c.locale), c.language) << c.locale;
    }
}

TEST(Platform, AnswersCanBeSetPerRuntime) {
    const TestSupport::TemporaryFolder scratch("platform");
    const auto folder = scratch.path() / "data";
    {
        Runtime runtime;
        Platform::SetPersistentDataPath(folder);
        Platform::SetSystemLanguage(SystemLanguage::French);
        Platform::SetInternetReachability(NetworkReachability::NotReachable);
        EXPECT_EQ(Platform::persistentDataPath(), folder);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(Platform::systemLanguage(), SystemLanguage::French);
        EXPECT_EQ(Platform::internetReachability(), NetworkReachability::NotReachable);
    }
    Runtime fresh;
    EXPECT_FALSE(fresh.GetSubsystem<PlatformState>().persistentDataPath.has_value());
}

TEST(Platform, LanguageNamesRoundTrip) {
    EXPECT_EQ(ToString(SystemLanguage::French), "French");
    EXPECT_EQ(SystemLanguageFromName("English"), SystemLanguage::English);
    EXPECT_EQ(SystemLanguageFromName("english"), std::nullopt);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::French), 14);
}

}  // namespace
