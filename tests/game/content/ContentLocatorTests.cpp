/*
 * Checks where the game looks for its content folder, starting from the folder of the executable.
 * The layout cases build a small install tree in a temporary folder and ask Find for the result:
 * content beside the executable comes first, then share/pillarhop in the prefix, and an error if
 * neither is a folder. The other tests check the candidate paths alone and the executable folder
 * of the running process.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/content/ContentLocator.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

struct LayoutCase {
    const char* name;
    std::vector<const char*> folders;  // made under the prefix
    std::vector<const char*> files;    // made under the prefix
    const char* expected;              // under the prefix; nullptr: none is found
};

class ContentLocatorLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(ContentLocatorLayout, FindsTheFirstFolderFromTheExecutable) {
    const LayoutCase& layout = GetParam();
    const TestSupport::TemporaryFolder prefix("content-locator");
    // Made for all cases: it plays the executable's folder, and a file named bin/content could not
    // be written without it.
    std::filesystem::create_directories(prefix.path() / "bin");
    for (const char* folder : layout.folders) {
        std::filesystem::create_directories(prefix.path() / folder);
    }
    // Files come after folders because opening a stream does not create missing parents. That is
    // why OnlyFiles lists share as a folder before it puts a file at share/pillarhop.
    for (const char* file : layout.files) {
        std::ofstream(prefix.path() / file) << "not a folder\n";
    }
    const std::filesystem::path executableFolder = prefix.path() / "bin";
    if (layout.expected != nullptr) {
        EXPECT_EQ(ContentLocator::Find(executableFolder), prefix.path() / layout.expected);
        return;
    }
    try {
        ContentLocator::Find(executableFolder);
        FAIL() << "no content folder, yet one was found";
    } catch (const std::runtime_error& error) {
        // The message must name both places that were tried and the option that sets the folder by
        // hand, so that a player can act on it.
        const std::string message = error.what();
        EXPECT_NE(message.find((prefix.path() / "bin" / "content").string()), std::string::npos) << message;
        EXPECT_NE(message.find((prefix.path() / "share" / "pillarhop").string()), std::string::npos)
            << message;
        EXPECT_NE(message.find("--content"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ContentLocatorLayout,
    testing::Values(LayoutCase{"BuildTree", {"bin/content"}, {}, "bin/content"},
                    LayoutCase{"Installed", {"share/pillarhop"}, {}, "share/pillarhop"},
                    LayoutCase{
                        "BesideTheExecutableFirst", {"bin/content", "share/pillarhop"}, {}, "bin/content"},
                    LayoutCase{"AFileIsNoFolder", {"share/pillarhop"}, {"bin/content"}, "share/pillarhop"},
                    LayoutCase{"Neither", {"share/other"}, {}, nullptr},
                    LayoutCase{"OnlyFiles", {"share"}, {"bin/content", "share/pillarhop"}, nullptr}),
    [](const testing::TestParamInfo<LayoutCase>& layout) { return std::string(layout.param.name); });

TEST(ContentLocator, TheInstalledPlaceIsInThePrefixNotAtABuildMachinePath) {
    // This folder need not exist, as the candidates are worked out from the path alone: bin is
    // replaced by share/pillarhop for the second one.
    const std::vector<std::filesystem::path> candidates = ContentLocator::Candidates("/opt/moved/bin");
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0], "/opt/moved/bin/content");
    EXPECT_EQ(candidates[1], "/opt/moved/share/pillarhop");
}

TEST(ContentLocator, TheExecutableFolderHoldsTheRunningProgram) {
    const std::filesystem::path folder = ContentLocator::ExecutableFolder();
    EXPECT_TRUE(folder.is_absolute());
    // On Linux /proc/self/exe leads to the running binary. equivalent compares the files
    // themselves, so a different spelling of the path or a symbolic link does not matter.
    EXPECT_TRUE(std::filesystem::equivalent(folder / "pillarhop_tests", "/proc/self/exe"));
}

}  // namespace
