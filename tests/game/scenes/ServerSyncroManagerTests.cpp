/*
 * Runs the boot scene frame by frame and checks when it hands over to gameplay: the scene load is
 * held until it is ready and the saved progress is settled. A test constructs a BootRun, may place
 * a save file with PlaceSaveFile, then calls Boot, which builds the scene and runs one frame. From
 * there it steps the runtime and reads the keeper, the labels, the load handle and the captured
 * log. The save file has to be in place before Boot, because the first reading attempt happens in
 * that first frame.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/framework/DoNotDestroy.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/save/FirebaseSensibleDataKeeper.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/scenes/ServerSyncroManager.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

using Engine::SystemLanguage;

constexpr const char* EnglishLoading = "Loading";
constexpr const char* FrenchLoading = "Chargement";
constexpr int BootIndex = 0;
constexpr int GameplayIndex = 2;
// Plain text that does not decode as a save, so each reading of it fails. The same bytes are
// compared later with the copy that the keeper sets aside.
const std::vector<std::uint8_t> Unreadable = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};

// Gives every collection an object, so none is left null for the code that falls back on the
// defaults. The 10 coins differ from the 77 of the readable save below, which makes the source of
// the live progress visible.
void FillDefaults(SensibleDataOnServerSettings& defaults) {
    defaults.general = std::make_shared<SensibleDataGeneral>();
    defaults.general->currentCoins = 10;
    defaults.characterCollection = std::make_shared<CharacterFlagList>(CharacterFlagList{true, false});
    auto world = std::make_shared<SensibleDataWorld>();
    world->SetBought(true);
    world->SetLevelCollection(std::make_shared<LevelRecordList>(8, 0));
    defaults.worldCollection = std::make_shared<WorldRecordList>(WorldRecordList{world});
    defaults.challengeCollection = std::make_shared<ChallengeStatusMap>();
    defaults.userFeedbackCollection = std::make_shared<UserFeedbackMap>();
}

// The braces pick the vector's iterator-range constructor, since stream iterators do not convert
// to bytes. A file that cannot be opened gives an empty vector, not an error, so a comparison with
// expected bytes still fails.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Truncation lets a test replace an earlier file with a shorter one and leave no old bytes at the
// end.
void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A boot run's data folder: absent until the boot makes it, inside a temporary folder of its own.
struct DataFolder {
    // Members are initialised in the order of their declaration, so scratch has to stay above
    // path, which is computed from it.
    explicit DataFolder(const std::string& name) : scratch("boot-" + name), path(scratch.path() / "data") {}
    TestSupport::TemporaryFolder scratch;
    std::filesystem::path path;
};

// A run of the boot in its own data folder: the keeper (persistent, created first), the two labels
// and the synchroniser, and a stand-in gameplay scene at build index 2 that only marks its arrival.
class BootRun {
public:
    // The body runs once all members exist, so the runtime is already there when the language, the
    // data path and the gameplay scene are registered. Changes to the platform made here reach the
    // boot because the scene is not loaded until Boot.
    explicit BootRun(const std::string& name, SystemLanguage device = SystemLanguage::English)
        : folder(name) {
        Engine::Platform::SetPersistentDataPath(folder.path);
        Engine::Platform::SetSystemLanguage(device);
        FillDefaults(defaults);
        Engine::SceneManager::AddToBuildSettings(
            GameplayIndex, "GamePlay", [](Engine::Scene&) { Engine::GameObject::Create("Gameplay Marker"); });
    }

    std::filesystem::path SavePath() const { return folder.path / "Save.pso"; }

    // Creates the folder first, since it does not exist before a boot. Calling it again during a
    // run overwrites the file, which is how a test repairs an unreadable save between two
    // attempts.
    void PlaceSaveFile(const std::vector<std::uint8_t>& bytes) const {
        std::filesystem::create_directories(folder.path);
        WriteBytes(SavePath(), bytes);
    }

    // Loads the boot scene and runs its first frame, the creation pass included.
    void Boot(int attemptLimit = 3, bool withKeeper = true) {
        // The callback fills the pointers below while it builds the scene, so they are null until
        // Boot has run. It captures this, so the BootRun has to stay in place while the scene can
        // still be built.
        Engine::SceneManager::AddToBuildSettings(
            BootIndex, "Boot", [this, attemptLimit, withKeeper](Engine::Scene&) {
                // Without the keeper its pointer stays null, and a test that boots this way must
                // not follow it.
                if (withKeeper) {
                    Engine::GameObject& keeperObject = Engine::GameObject::Create("Save Keeper");
                    keeperObject.AddComponent<DoNotDestroy>();
                    // The keeper gets the address of the defaults, not a copy made here, so the
                    // defaults have to outlive it.
                    keeper = &keeperObject.AddComponent<FirebaseSensibleDataKeeper>(&defaults);
                }
                loadingText = &Engine::GameObject::Create("Loading Text").AddComponent<Engine::TextLabel>();
                dots = &Engine::GameObject::Create("Loading Dots").AddComponent<Engine::TextLabel>();
                ServerSyncroManager& manager =
                    Engine::GameObject::Create("Server Syncro").AddComponent<ServerSyncroManager>();
                // AddComponent has already returned here, so nothing the manager does while it is
                // being added can depend on these fields.
                manager.progressMainTMP = loadingText;
                manager.progressPeriodEffectTMP = dots;
                manager.loadingGameplayTextCollection = {{SystemLanguage::English, EnglishLoading},
                                                         {SystemLanguage::French, FrenchLoading}};
                manager.syncroAttemptLimit = attemptLimit;
                syncro = &manager;
            });
        Engine::SceneManager::LoadScene(BootIndex);
        runtime.Step();
    }

    // Steps until the gameplay scene is active, a few frames at most; whether it is.
    bool ReachGameplay() {
        // The condition is tested before each step, so a scene that is already active costs no
        // frame. After ten frames the loop gives up and the caller's assertion fails instead of
        // hanging.
        for (int frame = 0; frame < 10 && !InGameplay(); ++frame) {
            runtime.Step();
        }
        return InGameplay();
    }

    static bool InGameplay() { return Engine::SceneManager::GetActiveScene().buildIndex() == GameplayIndex; }

    // The synchroniser's own warnings about failed readings so far.
    std::size_t FailedReadings() const {
        // Counts over the whole run, as the capture is a member and exists before Boot. Other
        // warnings are left out by matching the start of the message.
        return static_cast<std::size_t>(
            std::count_if(log.Entries().begin(), log.Entries().end(), [](const auto& e) {
                return e.level == Engine::LogLevel::Warning &&
                       e.message.starts_with("The saved progress could not be read");
            }));
    }

    // Destruction goes in reverse order: the runtime first, then the log, the defaults and the
    // folder. Moving the runtime above the defaults would leave its objects pointing at destroyed
    // data during shutdown.
    DataFolder folder;
    SensibleDataOnServerSettings defaults;
    Engine::LogCapture log;
    Engine::Runtime runtime;
    // None of these pointers owns its object. The labels and the synchroniser belong to the boot
    // scene and must not be used once it is unloaded, while the keeper outlives that scene.
    FirebaseSensibleDataKeeper* keeper = nullptr;
    Engine::TextLabel* loadingText = nullptr;
    Engine::TextLabel* dots = nullptr;
    ServerSyncroManager* syncro = nullptr;
};

TEST(BootSyncro, QuickReadingStillWaitsForTheHeldLoadToReachNinetyPercent) {
    BootRun run("quick");
    run.Boot();
    ASSERT_TRUE(run.keeper->isSyncroWithDatabase) << "the first attempt runs in the creation pass";
    EXPECT_TRUE(run.log.Contains(Engine::LogLevel::Info, "Saving Data Offline completed\n"));
    // The test holds its own shared handle, so it can still ask about the load after the
    // synchroniser is gone.
    const std::shared_ptr<Engine::AsyncOperation> loading = run.syncro->GameplayLoadingProgress();
    ASSERT_NE(loading, nullptr) << "the preloading requests the load at the first end of frame";

    for (int frame = 0; frame < 10 && !BootRun::InGameplay(); ++frame) {
        // Reads as an implication: activation may be allowed only if progress is at least 0.9.
        // Checking before each step catches a release in the very frame where it comes too early.
        EXPECT_TRUE(!loading->allowSceneActivation || loading->progress() >= 0.9f)
            << "activation allowed at progress " << loading->progress() << ", frame " << frame;
        run.runtime.Step();
    }
    ASSERT_TRUE(BootRun::InGameplay());
    EXPECT_TRUE(loading->isDone());
    EXPECT_NE(Engine::GameObject::Find("Gameplay Marker"), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("Server Syncro"), nullptr)
        << "the boot screen is off at the activation";
    ASSERT_NE(Engine::SceneManager::GetSceneByBuildIndex(BootIndex), nullptr)
        << "the additive switch keeps the boot scene a little longer";

    // The unloading comes some frames after the activation, so the checks for it need this longer
    // run.
    run.runtime.StepFrames(90);
    EXPECT_EQ(Engine::SceneManager::GetSceneByBuildIndex(BootIndex), nullptr) << "the switch unloads it";
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1u);
    EXPECT_TRUE(BootRun::InGameplay());
    EXPECT_TRUE(FirebaseSensibleDataKeeper::HasInstance()) << "the keeper outlives the boot scene";
    EXPECT_EQ(run.FailedReadings(), 0u);
    EXPECT_TRUE(run.log.Contains(Engine::LogLevel::Info, "Scene \"GamePlay\" loaded (build index 2)"));
}

TEST(BootSyncro, HeldLoadWaitsForTheKeepersSuccess) {
    BootRun run("held");
    run.PlaceSaveFile(Unreadable);
    run.Boot();
    // Boot made the first attempt and this frame makes the second, which leaves one of the three
    // for the repaired file.
    run.runtime.Step();
    const std::shared_ptr<Engine::AsyncOperation> loading = run.syncro->GameplayLoadingProgress();
    ASSERT_NE(loading, nullptr);
    EXPECT_GE(loading->progress(), 0.9f);
    EXPECT_FALSE(run.keeper->isSyncroWithDatabase);
    EXPECT_FALSE(loading->allowSceneActivation) << "the load is ready but the progress is not";
    EXPECT_EQ(run.FailedReadings(), 2u);

    // The file turns readable before the third attempt.
    SensibleData saved;
    // Only the general part differs from the defaults; the other collections are shared with them.
    saved.SetGeneral(std::make_shared<SensibleDataGeneral>());
    saved.General()->currentCoins = 77;
    saved.SetCharacterCollection(run.defaults.characterCollection);
    saved.SetWorldCollection(run.defaults.worldCollection);
    saved.SetChallengeCollection(run.defaults.challengeCollection);
    saved.SetUserFeedbackCollection(run.defaults.userFeedbackCollection);
    run.PlaceSaveFile(SensibleDataFile::Encode(saved));
    ASSERT_TRUE(run.ReachGameplay());
    EXPECT_EQ(SensibleDataBaseClass::instanceData()->General()->currentCoins, 77)
        << "the saved progress is live";
    EXPECT_EQ(run.FailedReadings(), 2u);
}

TEST(BootSyncro, UnreadableSaveIsTriedOnceAFrameThenTheGameGoesOnWithTheDefaults) {
    for (const int limit : {3, 1, 5}) {
        SCOPED_TRACE(testing::Message() << "attempt limit " << limit);
        // The limit in the name gives each pass its own folder. The run is destroyed at the end of
        // the pass, so no attempt count carries over.
        BootRun run("unreadable-" + std::to_string(limit));
        run.PlaceSaveFile(Unreadable);
        run.Boot(limit);
        // Boot has already used one attempt. With a limit of 3 the loop sees 1 and then 2
        // failures, and its last step makes the third; with a limit of 1 it does not run, as Boot
        // alone reaches the decision.
        for (int frame = 1; frame < limit; ++frame) {
            EXPECT_EQ(run.FailedReadings(), static_cast<std::size_t>(frame)) << "one attempt a frame";
            EXPECT_FALSE(run.keeper->isSyncroWithDatabase);
            run.runtime.Step();
        }
        EXPECT_EQ(run.FailedReadings(), static_cast<std::size_t>(limit))
            << "the last attempt and the decision";
        EXPECT_TRUE(run.keeper->isSyncroWithDatabase) << "the keeper goes on with the default progress";

        ASSERT_TRUE(run.ReachGameplay());
        EXPECT_EQ(run.FailedReadings(), static_cast<std::size_t>(limit)) << "no attempt after the decision";
        // Compares pointers, not contents: the live general data has to be the very object held by
        // the defaults.
        EXPECT_EQ(SensibleDataBaseClass::instanceData()->General(), run.defaults.general);

        Engine::Application::NotifyFocus(false);
        ASSERT_TRUE(run.keeper->UnreadableFileCopy().has_value());
        EXPECT_EQ(ReadBytes(*run.keeper->UnreadableFileCopy()), Unreadable)
            << "the unreadable bytes survive, even after a save moment";
    }
}

TEST(BootSyncro, DotsCycleOneToThreeAboutEveryHalfSecond) {
    // Without a keeper the flow ends at its question and the boot stays on the loading screen, which
    // leaves the dots running for as long as the test needs.
    BootRun run("dots");
    run.Boot(3, false);
    // The text after the first frame is entry 0, so the list holds one more entry than there were
    // changes.
    std::vector<std::pair<float, std::string>> changes = {{Engine::Time::time(), run.dots->text()}};
    while (Engine::Time::time() < 6.0f) {
        run.runtime.Step();
        if (run.dots->text() != changes.back().second) {
            changes.emplace_back(Engine::Time::time(), run.dots->text());
        }
    }
    // Six seconds hold eight intervals of 0.75 s, the slowest pace allowed below. With the
    // starting entry that makes nine.
    ASSERT_GE(changes.size(), 9u);
    const char* cycle[] = {".", "..", "..."};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Entry 3 has to be a single dot again, so the wrap from three dots to one is checked too.
        EXPECT_EQ(changes[i].second, cycle[i % 3]) << "change " << i;
        if (i > 0) {
            const float interval = changes[i].first - changes[i - 1].first;
            EXPECT_GE(interval, 0.5f) << "change " << i;
            EXPECT_LE(interval, 0.75f) << "change " << i;
        }
    }
}

TEST(BootSyncro, MissingKeeperEndsTheFlowAndHoldsTheBoot) {
    BootRun run("no-keeper");
    run.Boot(3, false);
    EXPECT_TRUE(run.log.ContainsPart(Engine::LogLevel::Error,
                                     "No instance of FirebaseSensibleDataKeeper present in scene"));
    // Far more frames than a normal boot takes, so a late release of the load would show here.
    run.runtime.StepFrames(300);
    EXPECT_FALSE(BootRun::InGameplay());
    ASSERT_NE(run.syncro->GameplayLoadingProgress(), nullptr);
    EXPECT_GE(run.syncro->GameplayLoadingProgress()->progress(), 0.9f);
    EXPECT_FALSE(run.syncro->GameplayLoadingProgress()->allowSceneActivation);
    EXPECT_EQ(run.loadingText->text(), EnglishLoading);
}

TEST(BootSyncro, LoadingTextIsFrenchOnAFrenchDeviceAndEnglishOtherwise) {
    // The manager is given only English and French texts, so German and Unknown test the fallback
    // to English.
    const struct {
        SystemLanguage device;
        const char* shown;
    } cases[] = {
        {SystemLanguage::German, EnglishLoading},
        {SystemLanguage::French, FrenchLoading},
        {SystemLanguage::English, EnglishLoading},
        {SystemLanguage::Unknown, EnglishLoading},
    };
    for (const auto& c : cases) {
        // Every case uses the same folder name. That works because each run is destroyed before
        // the next one is constructed.
        BootRun run("language", c.device);
        run.Boot();
        EXPECT_EQ(run.loadingText->text(), c.shown) << Engine::ToString(c.device);
        EXPECT_EQ(run.dots->text(), ".");
    }
}

}  // namespace
