/*
 * Checks which addresses UrlOpener accepts and what it hands to the launcher. The fixture lays out
 * a content folder with one page, puts another file just outside it, and swaps the launcher for
 * one that records its target, so no browser starts. OpenURL, Problem and Target judge the same
 * address against the content folder and have to agree.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder.path() / "content" / "pages");
        std::ofstream(folder.path() / "content" / "pages" / "policy.html") << "<p>policy</p>";
        // Really exists beside the content folder, so the refusal of "../outside.html" rests on
        // where it lies and not on a missing file.
        std::ofstream(folder.path() / "outside.html") << "<p>not shipped</p>";
        Engine::UrlOpener::SetLauncher([this](const std::string& target) {
            launched.push_back(target);
            return true;
        });
    }
    std::filesystem::path Content() const { return folder.path() / "content"; }

    Engine::Runtime runtime;
    Engine::LogCapture quiet;
    TestSupport::TemporaryFolder folder;
    std::vector<std::string> launched;
};

TEST_F(UrlOpenerTest, WebAddressesAndShippedPagesOpenAndNothingElseReachesTheOpener) {
    struct Case {
        const char* address;
        bool opens;
    };
    // Joining an absolute path such as "/etc/passwd" to a folder with std::filesystem discards the
    // folder, so such paths need refusing in their own right. "pages" exists too, but is a folder
    // and not a page.
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org/a?b=c#d", true},
        {"pages/policy.html", true},
        {"", false},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https://user@example.org/", false},
        {"https://example.org/a b", false},
        {"https://example.org/\";rm -rf ~", false},
        {"https://example.org/$(reboot)`x`", false},
        {"-https://example.org", false},
        {"/etc/passwd", false},
        {"../outside.html", false},
        {"pages/../../outside.html", false},
        {"pages/missing.html", false},
        {"pages", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Emptied for each address so that the count below belongs to this one alone.
        launched.clear();
        EXPECT_EQ(Engine::UrlOpener::OpenURL(c.address, Content()), c.opens);
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u);
        EXPECT_EQ(Engine::UrlOpener::Problem(c.address, Content()).has_value(), !c.opens);
    }
}

TEST_F(UrlOpenerTest, AShippedPageIsGivenToTheOpenerAsAFileAddressInsideTheContent) {
    ASSERT_TRUE(Engine::UrlOpener::OpenURL("pages/policy.html", Content()));
    ASSERT_EQ(launched.size(), 1u);
    // Built from the canonical path because the temporary folder may itself be reached through a
    // symbolic link, which would make a plain join differ.
    const std::string expected =
        "file://" + std::filesystem::weakly_canonical(Content() / "pages" / "policy.html").string();
    EXPECT_EQ(launched[0], expected);
    EXPECT_EQ(*Engine::UrlOpener::Target("https://example.org/x", Content()), "https://example.org/x");
}

TEST_F(UrlOpenerTest, ARefusalAndAFailedStartAreWarnedAndAnsweredFalse) {
    EXPECT_FALSE(Engine::UrlOpener::OpenURL("ftp://example.org", Content()));
    Engine::UrlOpener::SetLauncher([](const std::string&) { return false; });
    EXPECT_FALSE(Engine::UrlOpener::OpenURL("https://example.org", Content()));
    std::size_t warnings = 0;
    for (const Engine::LogEntry& entry : quiet.Entries()) {
        warnings += entry.level == Engine::LogLevel::Warning ? 1u : 0u;
    }
    // One warning for the refused scheme and one for the launcher that returned false; entries of
    // other levels are not counted.
    EXPECT_EQ(warnings, 2u);
}

}  // namespace
