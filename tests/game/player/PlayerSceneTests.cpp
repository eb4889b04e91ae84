/*
 * Checks that the player's part of the scene is built as the shipped content says, and that broken
 * player settings are refused with an error naming the file, the field and the problem. The JSON
 * files are read into memory, one of them may be edited there, and GameContent is made from the
 * resulting list, so the files on disk stay as they are. The scene test loads the content, builds
 * the scene and steps one frame before looking at the objects. The rejection tests build no scene:
 * constructing GameContent must already throw.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ObjectWorld.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/PositionConstraint.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/match/TapInLoopManager.hpp"
#include "game/model/PlayerSceneSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/player/CameraManager.hpp"
#include "game/scenes/PlayerSceneBuilder.hpp"
#include "tests/support/LiveGameState.hpp"

namespace {

using Engine::GameObject;
using Json = nlohmann::json;
using Documents = std::vector<std::pair<std::filesystem::path, std::string>>;

const std::filesystem::path contentFolder = PILLARHOP_SOURCE_CONTENT_DIR;

// The shipped content files, with one of them changed.
Documents ShippedWithChange(const std::string& file, const std::function<void(Json&)>& change) {
    // Only the document whose path matches is parsed, edited and written out again; the others
    // keep their text as read. A name that matches no file changes nothing and raises no error.
    Documents documents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentFolder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        // Relative to the content folder, so that it can be compared with names such as
        // player/player-scene.json, the form in which errors report the file too.
        std::filesystem::path relative = entry.path().lexically_relative(contentFolder);
        std::string body = text.str();
        if (relative == file) {
            Json document = Json::parse(body);
            change(document);
            body = document.dump();
        }
        documents.emplace_back(std::move(relative), std::move(body));
    }
    // The order in which a directory is walked is not specified, so sorting by path gives the
    // content loader the same order on each run.
    std::sort(documents.begin(), documents.end());
    return documents;
}

Documents ShippedDocuments() {
    // The edit does nothing, so the documents carry the shipped data.
    return ShippedWithChange({}, [](Json&) {});
}

// The gameplay scene's first objects and the player's part of it, built from content, with the
// default progress live.
class PlayerScene : public ::testing::Test {
protected:
    // The fixture owns the content. The returned reference is valid until the next Load, which
    // replaces the object behind it.
    const GameContent& Load(const Documents& documents) {
        content = std::make_unique<GameContent>(documents, contentFolder);
        return *content;
    }

    // Needs Load first, as it reads the content pointer without a check. Progress is made live
    // before any object is created, and the manager gets its state before the build ends.
    void Build() {
        TestSupport::SetLiveProgressFrom(content->defaultProgress());
        runtime.Objects().BeginSceneBuild();
        auto& manager = GameObject::Create("Gameplay Scene Manager").AddComponent<GameplaySceneManager>();
        manager.sensibleDataOnClientSettingsLocal = &content->gameState();
        PlayerSceneBuilder::Build(*content);
        runtime.Objects().EndSceneBuild();
    }

    Engine::LogCapture log;
    std::unique_ptr<GameContent> content;
    // Last, so the scene goes before the content it points to.
    Engine::Runtime runtime;
};

TEST_F(PlayerScene, BuildsTheBirdTheCameraRigAndTheTapEffectFromContent) {
    const GameContent& loaded = Load(ShippedDocuments());
    Build();
    runtime.Step();

    GameObject* bird = GameObject::FindWithTag("Player");
    ASSERT_NE(bird, nullptr);
    auto* body = bird->GetComponent<Engine::SoftBody>();
    ASSERT_NE(body, nullptr);
    const PlayerSceneSettings& settings = *loaded.database().All<PlayerSceneSettings>().front();
    // The soft body has one reference point more than the ring has points: a pointCount of 3 would
    // give 4.
    EXPECT_EQ(static_cast<int>(body->referencePoints().size()), settings.softBody.pointCount + 1);
    int parts = 0;
    // Looks only at the bird's direct children, so a mesh nested deeper, or one on the bird
    // itself, is not counted among the seven parts.
    for (std::size_t i = 0; i < bird->transform().childCount(); ++i) {
        parts += bird->transform().GetChild(i).gameObject().GetComponent<Engine::MeshRenderer>() != nullptr
                     ? 1
                     : 0;
    }
    EXPECT_EQ(parts, 7);
    // One simulated step has already run, so x is allowed to drift by up to 0.5, while z has to
    // match closely. The height is not compared.
    EXPECT_NEAR(bird->transform().position().x, settings.startingPosition.x, 0.5f);
    EXPECT_NEAR(bird->transform().position().z, settings.startingPosition.z, 1e-3f);

    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().name(), "Main Camera");
    EXPECT_TRUE(camera->gameObject().CompareTag("MainCamera"));
    EXPECT_FLOAT_EQ(camera->fieldOfView, settings.cameraRig.fieldOfView);

    GameObject* tap = GameObject::Find("Tap Effect");
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(tap->GetComponent<TapInLoopManager>(), nullptr);
    const auto* constraint = tap->GetComponent<Engine::PositionConstraint>();
    // Stops the test if the source is missing, since the next line reads source 0.
    ASSERT_EQ(constraint->sourceCount(), 1u);
    EXPECT_EQ(constraint->GetSource(0).source.get(), bird);

    int trails = 0;
    // Only root objects are searched, so the one trail has to stand beside the bird in the scene;
    // a trail on a child object would not be counted.
    for (GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
        trails += root->GetComponent<Engine::TrailRenderer>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(trails, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(PlayerScene, ACharacterWhoseTrailHasNoLookIsRejectedWithTheContent) {
    try {
        // The constructor is expected to throw, so FAIL below is reached only when the content is
        // accepted. An exception of another type is not caught here and fails the test as well.
        const GameContent accepted(
            ShippedWithChange("player/player-scene.json",
                              [](Json& document) { document["trailCollection"] = Json::array(); }),
            contentFolder);
        FAIL() << "the content was accepted without a trail look";
    } catch (const Engine::ContentError& error) {
        // generic_string uses forward slashes on all platforms, so the comparison also holds where
        // paths are written with backslashes.
        EXPECT_EQ(error.file().generic_string(), "player/player-scene.json");
        // The list is empty, so there is no entry to point to and the error names the collection;
        // the problem text names the trail without a look.
        EXPECT_EQ(error.pointer(), "/trailCollection");
        EXPECT_NE(error.problem().find("Template Trail"), std::string::npos) << error.what();
    }
}

// One way to spoil player-scene.json and the error it must cause. The pointer has to match
// exactly, while problem is only a fragment of the expected message, so the rest of its wording
// may change.
struct BrokenSetting {
    const char* name;
    std::function<void(Json&)> change;
    const char* pointer;
    const char* problem;
};

// Has no members and no set-up, because each case only tries to construct the content.
class PlayerSceneContent : public ::testing::TestWithParam<BrokenSetting> {};

TEST_P(PlayerSceneContent, IsRejectedNamingTheField) {
    const BrokenSetting& broken = GetParam();
    try {
        const GameContent content(ShippedWithChange("player/player-scene.json", broken.change),
                                  contentFolder);
        FAIL() << "the broken settings were accepted";
    } catch (const Engine::ContentError& error) {
        EXPECT_EQ(error.file().generic_string(), "player/player-scene.json");
        EXPECT_EQ(error.pointer(), broken.pointer) << error.what();
        EXPECT_NE(error.problem().find(broken.problem), std::string::npos) << error.what();
    }
}

// Each entry spoils one setting and leaves the rest as shipped, so the reported field can only
// come from that change. Where two entries conflict, the later one is blamed: a copy of trail look
// 0 is reported at index 1, and a key time of -0.5 at key 1, not at key 0 before it.
const BrokenSetting brokenSettings[] = {
    {"RingOfTwoPoints", [](Json& d) { d["softBody"]["pointCount"] = 2; }, "/softBody/pointCount",
     "3 or more"},
    {"NoTapParticles", [](Json& d) { d["tapEffect"]["particles"]["maxParticles"] = 0; },
     "/tapEffect/particles/maxParticles", "at least one particle"},
    {"UnknownSimulationSpace", [](Json& d) { d["tapEffect"]["particles"]["simulationSpace"] = "Screen"; },
     "/tapEffect/particles/simulationSpace", "not one of"},
    {"FarPlaneBeforeNearPlane", [](Json& d) { d["cameraRig"]["farClipPlane"] = 0.1; },
     "/cameraRig/farClipPlane", "beyond the near one"},
    {"SecondLookForOneTrail", [](Json& d) { d["trailCollection"].push_back(d["trailCollection"][0]); },
     "/trailCollection/1/template", "a second look"},
    {"GradientKeysOutOfOrder", [](Json& d) { d["trailCollection"][0]["color"][1]["time"] = -0.5; },
     "/trailCollection/0/color/1/time", "increasing order"},
};

// The last argument names each case after its entry, as in
// IsRejectedNamingTheField/RingOfTwoPoints, where gtest would otherwise use the index. The names
// must therefore be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(PlayerScene, PlayerSceneContent, ::testing::ValuesIn(brokenSettings),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
