/*
 * Checks how the settings file is located, decoded, read and rewritten. Decode works on plain text
 * and reports unusable JSON through a string, while Read and Write work on a path inside a
 * temporary folder that each test makes for itself. The levels run from 0 to 100 and default to
 * 100, so a missing or empty file means full volume, not an error.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/save/UserSettingsFile.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

TEST(UserSettingsFile, SitsBesideTheSave) {
    Engine::Runtime runtime;
    TestSupport::TemporaryFolder folder{"settings"};
    Engine::Platform::SetPersistentDataPath(folder.path());
    EXPECT_EQ(UserSettingsFile::Path(), SensibleDataFile::Path().parent_path() / "settings.json");
}

// Read tolerantly: whatever is missing or unusable takes its default, out-of-range levels are kept
// in range.
TEST(UserSettingsFile, ReadsWhatItCanAndDefaultsTheRest) {
    struct Case {
        const char* text;
        int music;
        int effects;
        bool problem;
    };
    // Only text that isn't a JSON object counts as a problem; a wrong type, a missing key or empty
    // text just falls back. Levels are clamped (250 gives 100, -3 gives 0) and rounded, not cut
    // off: 33.6 gives 34.
    const Case cases[] = {
        {R"({"musicVolume": 40, "soundEffectVolume": 75})", 40, 75, false},
        {R"({"musicVolume": 40})", 40, 100, false},
        {R"({})", 100, 100, false},
        {R"({"musicVolume": "loud", "soundEffectVolume": null})", 100, 100, false},
        {R"({"musicVolume": 250, "soundEffectVolume": -3})", 100, 0, false},
        {R"({"musicVolume": 33.6, "reducedMotion": true})", 34, 100, false},
        {R"([1, 2])", 100, 100, true},
        {R"({"musicVolume": )", 100, 100, true},
        {"", 100, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        const UserSettings settings = UserSettingsFile::Decode(c.text, &problem);
        EXPECT_EQ(settings.musicVolume, c.music);
        EXPECT_EQ(settings.soundEffectVolume, c.effects);
        EXPECT_EQ(!problem.empty(), c.problem) << problem;
    }
}

TEST(UserSettingsFile, WritesItsLevelsAndKeepsKeysItDoesNotKnow) {
    TestSupport::TemporaryFolder folder{"settings"};
    const auto path = folder.path() / "settings.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // Write runs.
    std::ofstream(path) << R"({"musicVolume": 10, "laterKey": true})";
    // Zero is a real level here: it must come back as 0 and not as the default 100.
    UserSettingsFile::Write(path, UserSettings{55, 0});
    const UserSettings read = UserSettingsFile::Read(path);
    EXPECT_EQ(read.musicVolume, 55);
    EXPECT_EQ(read.soundEffectVolume, 0);
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"laterKey\": true"), std::string::npos) << text;
}

TEST(UserSettingsFile, AMissingFileIsTheDefaults) {
    TestSupport::TemporaryFolder folder{"settings"};
    const UserSettings read = UserSettingsFile::Read(folder.path() / "settings.json");
    EXPECT_EQ(read.musicVolume, 100);
    EXPECT_EQ(read.soundEffectVolume, 100);
}

}  // namespace
