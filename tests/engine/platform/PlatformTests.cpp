/*
 * Checks what the platform layer answers about language, network and the folder for saved data,
 * both when a test sets the answer and when it comes from the environment. Set answers live in the
 * current Runtime, so each case makes its own and sets values before asking. The data folder also
 * depends on environment variables, which small guard objects change for one scope and then
 * restore. These guards are made before the Runtime, so the variables are in place when the path
 * is worked out and are restored after the Runtime has ended.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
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
        // The language part decides: territory, encoding and modifier are ignored, so "de_DE@euro"
        // is German. "C" counts as English, and a code that is not known gives Unknown.
        EXPECT_EQ(Platform::LanguageFromLocaleName(c.locale), c.language) << c.locale;
    }
}

TEST(Platform, AnswersCanBeSetPerRuntime) {
    const TestSupport::TemporaryFolder scratch("platform");
    // This folder does not exist yet, so finding it below shows that setting or asking for the
    // path creates it.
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
    // The state is read directly, since asking for the path with neither folder nor identity
    // throws.
    EXPECT_FALSE(fresh.GetSubsystem<PlatformState>().persistentDataPath.has_value());
}

TEST(Platform, TheDevicesReachabilityIsReadFromAWatcherMadeOnceAndEndedWithTheRuntime) {
    Runtime runtime;
    const PlatformState& state = runtime.GetSubsystem<PlatformState>();
    // Asked before the pointer is read, so that the first question has had its chance to make the
    // watcher.
    const NetworkReachability first = Platform::internetReachability();
    const ReachabilityWatcher* watcher = state.reachabilityWatcher.get();
    ASSERT_NE(watcher, nullptr);
    EXPECT_EQ(first, watcher->current());
    // The answer is not needed; the call is there to show that it makes no second watcher.
    Platform::internetReachability();
    EXPECT_EQ(state.reachabilityWatcher.get(), watcher) << "one watcher per Runtime";
    // A set answer still wins over the device's.
    Platform::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Platform::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
}

// Points XDG_DATA_HOME at a fresh folder of the running test's own, then puts the old value back.
class DataHome {
public:
    // Has to be made inside a running test, whose name goes into the path; outside one,
    // current_test_info() is null. The folder itself is not created here, so if it exists later,
    // the code under test made it.
    DataHome()
        : folder_(std::filesystem::temp_directory_path() /
                  (std::string("pillarhop-data-home-") +
                   testing::UnitTest::GetInstance()->current_test_info()->name())) {
        if (const char* old = std::getenv("XDG_DATA_HOME")) {
            old_ = old;
        }
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    ~DataHome() {
        if (old_) {
            setenv("XDG_DATA_HOME", old_->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        // Does nothing if the folder was not created.
        std::filesystem::remove_all(folder_);
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::optional<std::string> old_;
};

TEST(Platform, TheDataFolderIsNamedAfterTheApplicationIdentity) {
    const DataHome home;
    const auto given = std::filesystem::temp_directory_path() / "pillarhop-given-data-test";
    const struct {
        std::optional<ApplicationIdentity> identity;
        std::optional<std::filesystem::path> folder;
        std::filesystem::path expected;
    } cases[] = {
        {ApplicationIdentity{"Veltran", "PillarHop"}, std::nullopt,
         home.folder() / "Veltran" / "PillarHop" / ""},
        {ApplicationIdentity{"Studio", "Other Game"}, std::nullopt,
         home.folder() / "Studio" / "Other Game" / ""},
        {ApplicationIdentity{"Veltran", "PillarHop"}, given, given},
        {std::nullopt, given, given},
    };
    for (const auto& c : cases) {
        // A Runtime for each row, so an identity or folder set by one row cannot reach the next.
        Runtime runtime;
        if (c.identity) {
            Platform::SetApplicationIdentity(*c.identity);
        }
        if (c.folder) {
            Platform::SetPersistentDataPath(*c.folder);
        }
        EXPECT_EQ(Platform::persistentDataPath(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.expected;
    }
    // This folder lies outside the guarded data home, so the guard does not remove it.
    std::filesystem::remove_all(given);
}

// Sets an environment variable for one scope, then puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv replaces it. The name is kept as a pointer and
        // must outlive the object.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// An empty or relative XDG_DATA_HOME counts as unset: the saves go under $HOME/.local/share, never
// under the root folder or wherever the game happened to be started.
TEST(Platform, AnEmptyOrRelativeDataHomeMeansTheHomeFolder) {
    const TestSupport::TemporaryFolder home("platform-home");
    const TestSupport::TemporaryFolder workingFolder("platform-working");
    const ScopedVariable homeVariable("HOME", home.path().c_str());
    const std::filesystem::path started = std::filesystem::current_path();
    // Moves to an empty folder, so that a relative path wrongly taken as it stands would leave
    // something there to find.
    std::filesystem::current_path(workingFolder.path());
    for (const char* dataHome : {"", "relative/data", "."}) {
        // Restored at the end of each turn, before the next value is set.
        const ScopedVariable dataHomeVariable("XDG_DATA_HOME", dataHome);
        Runtime runtime;
        Platform::SetApplicationIdentity(ApplicationIdentity{"Veltran", "PillarHop"});
        EXPECT_EQ(Platform::persistentDataPath(),
                  home.path() / ".local" / "share" / "Veltran" / "PillarHop" / "")
            << "XDG_DATA_HOME=" << dataHome;
    }
    // Done before the temporary working folder is removed at the end of the test. A failed EXPECT
    // does not leave the loop, so this line is still reached after a mismatch.
    std::filesystem::current_path(started);
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / ".local" / "share" / "Veltran" / "PillarHop"));
    EXPECT_TRUE(std::filesystem::is_empty(workingFolder.path()));
}

TEST(Platform, WithoutAnIdentityOrAFolderThereIsNoDataFolder) {
    const DataHome home;
    Runtime runtime;
    EXPECT_THROW(Platform::persistentDataPath(), InvalidOperationException);
    // The refusal must come before any folder is made.
    EXPECT_FALSE(std::filesystem::exists(home.folder()));
}

TEST(Platform, LanguageNamesRoundTrip) {
    EXPECT_EQ(ToString(SystemLanguage::French), "French");
    EXPECT_EQ(SystemLanguageFromName("English"), SystemLanguage::English);
    // Names are matched with their case, and a name without a match gives no value instead of
    // Unknown.
    EXPECT_EQ(SystemLanguageFromName("english"), std::nullopt);
    // The numbers are pinned, so adding a language ahead of these without explicit values would
    // fail here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::French), 14);
}

}  // namespace
