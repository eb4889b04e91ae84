/*
 * Builds and inspects save files for the save tests and sets up one start of the game around them.
 * Byte helpers move whole files in and out of memory, FixedProgress and its JSON text hold the
 * same progress in two forms, and ProgressOf turns an asset into the object that gets written.
 * GameStart ties this to the engine: its constructor sets the global data folder, CreateKeeper
 * then adds a keeper working on the start's defaults, and the captured log tells how many saves
 * were made.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/platform/Platform.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "tests/support/DefaultProgress.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace SaveTest {

using Bytes = std::vector<std::uint8_t>;

// A char of 0x80 or above keeps its bit pattern, and a zero inside the text is copied too, because
// the view carries its length.
inline Bytes BytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// A file that is missing or cannot be opened gives an empty vector, not an exception, so a test
// has to check for emptiness itself. Binary mode stops Windows from translating line ends.
inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The old content is dropped, and the stream's destructor closes the file, so it can be read as
// soon as this returns. The folder must exist already, as ofstream creates none.
inline void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> FileNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so sorting lets a test compare the result with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

using TestSupport::TemporaryFolder;

using TestSupport::DefaultProgress;
using TestSupport::World;

// A progress with a value of its own in every field, for the golden file.
inline std::unique_ptr<SensibleDataOnServerSettings> FixedProgress() {
    auto fixed = std::make_unique<SensibleDataOnServerSettings>();
    fixed->general = std::make_shared<SensibleDataGeneral>();
    SensibleDataGeneral& general = *fixed->general;
    // Unequal counters such as 12, 250, 40 and 77 show up in the wrong place when two keys get
    // swapped. A value changed here has to change in fixedProgressJson too, and the text length
    // may change with it.
    general.currentVersion = 3;
    general.matchesCompleted = 12;
    general.revivesUsed = 1;
    general.pillarsReached = 250;
    general.perfectLandingsDone = 40;
    general.bestEndlessScore = 77;
    general.totalLevelCoinsCollected = 6;
    general.expertLevelsReached = false;
    general.systemLanguage = Engine::SystemLanguage::English;
    general.currentCoins = 1500;
    general.currentWorld = 1;
    general.currentGameType = GameType::Story;
    general.currentLevel = 4;
    general.currentCharacter = 2;
    fixed->characterCollection = std::make_shared<CharacterFlagList>(CharacterFlagList{true, false, true});
    fixed->challengeCollection = std::make_shared<ChallengeStatusMap>(ChallengeStatusMap{
        {ChallengeType::CollectAllTheGoldenCoinsInTheGame, false},
        {ChallengeType::ScoreXValueOrMoreInEndlessMode, true},
        {ChallengeType::BounceOnXValuePillars, false},
        {ChallengeType::ReviveLostBirdXValueTimes, false},
        {ChallengeType::ReachExpertLevels, false},
        {ChallengeType::ExecuteXValuePerfectLandings, true},
        {ChallengeType::PlayXLevels, false},
    });
    fixed->worldCollection = std::make_shared<WorldRecordList>(
        WorldRecordList{World(true, {3, 2, 1, 0, 0, 0, 0, 0}), World(false, {0, 0, 0, 0, 0, 0, 0, 0})});
    fixed->userFeedbackCollection =
        std::make_shared<UserFeedbackMap>(UserFeedbackMap{{UserFeedbackType::Music, true},
                                                          {UserFeedbackType::SoundEffect, true},
                                                          {UserFeedbackType::Vibration, false}});
    return fixed;
}

// FixedProgress as the save file's JSON text (815 bytes: its length prefix is AF 06).
constexpr std::string_view fixedProgressJson =
    R"({"General":{"CurrentVersion":3,"MatchesCompleted":12,"RevivesUsed":1,"PillarsReached":250,)"
    R"("PerfectLandingsDone":40,"BestEndlessScore":77,"TotalLevelCoinsCollected":6,"ExpertLevelsReached":false,)"
    R"("SystemLanguage":"English","CurrentCoins":1500,"CurrentWorld":1,"CurrentGameType":"Story",)"
    R"("CurrentLevel":4,"CurrentCharacter":2},"CharacterCollection":[true,false,true],)"
    R"("ChallengeCollection":{"CollectAllTheGoldenCoinsInTheGame":false,"ScoreXValueOrMoreInEndlessMode":true,)"
    R"("BounceOnXValuePillars":false,"ReviveLostBirdXValueTimes":false,"ReachExpertLevels":false,)"
    R"("ExecuteXValuePerfectLandings":true,"PlayXLevels":false},)"
    R"("WorldCollection":[{"Bought":true,"LevelCollection":[3,2,1,0,0,0,0,0]},)"
    R"({"Bought":false,"LevelCollection":[0,0,0,0,0,0,0,0]}],)"
    R"("UserFeedbackCollection":{"Music":true,"SoundEffect":true,"Vibration":false}})";

// The progress of the asset as one SensibleData sharing its objects.
inline std::shared_ptr<SensibleData> ProgressOf(const SensibleDataOnServerSettings& asset) {
    auto data = std::make_shared<SensibleData>();
    data->SetGeneral(asset.general);
    data->SetCharacterCollection(asset.characterCollection);
    data->SetChallengeCollection(asset.challengeCollection);
    data->SetWorldCollection(asset.worldCollection);
    data->SetUserFeedbackCollection(asset.userFeedbackCollection);
    return data;
}

// One start of the game for the save tests: a runtime whose data folder is a fresh temporary
// folder (or a given one, for a second start), a default-progress asset, and the log.
class GameStart {
public:
    explicit GameStart(std::filesystem::path folder,
                       std::unique_ptr<SensibleDataOnServerSettings> asset = DefaultProgress())
        : defaults(std::move(asset)) {
        // Not the mode the keeper starts in, so that a test sees the keeper set it.
        SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::CommitAndPush);
        // Runs after the members are built, so the runtime exists when the path is set, and the
        // path is set before CreateKeeper can be called.
        Engine::Platform::SetPersistentDataPath(std::move(folder));
    }

    // The keeper receives a plain pointer to defaults, so the GameStart has to live at least as
    // long as the keeper is used.
    FirebaseSensibleDataKeeper& CreateKeeper() {
        return Engine::GameObject::Create("Sensible Data Keeper")
            .AddComponent<FirebaseSensibleDataKeeper>(defaults.get());
    }

    std::filesystem::path SavePath() const { return Engine::Platform::persistentDataPath() / "Save.pso"; }
    // Counts by level and exact message; the newline, space and newline at the end belong to the
    // text, and a reworded message would give 0.
    std::size_t SavesWritten() const {
        std::size_t count = 0;
        for (const auto& entry : log.Entries()) {
            count +=
                entry.level == Engine::LogLevel::Info && entry.message == "Game Session Offline Saved\n \n";
        }
        return count;
    }

    // Member order matters: log is built first and destroyed last, so it is there while the
    // runtime starts and stops. The runtime goes before defaults, which leaves the asset in place
    // during its shutdown.
    Engine::LogCapture log;
    std::unique_ptr<SensibleDataOnServerSettings> defaults;
    Engine::Runtime runtime;
};

}  // namespace SaveTest
