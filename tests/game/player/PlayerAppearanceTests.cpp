/*
 * Follows PlayerGraphicManager as it dresses the bird in the selected character's meshes,
 * materials and part poses, gives it a trail, and hides or shows it as the match goes on. The
 * fixture fills two characters with different parts and builds a bird with one child object for
 * each part type. A test then changes the selection or sends a game event and reads the part
 * objects, their renderers and the scene's trails. The selected index must be in the state before
 * the event is sent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/model/EnumNames.hpp"
#include "game/player/PlayerGraphicManager.hpp"
#include "tests/game/player/PlayerTestSupport.hpp"

namespace PlayerTests {
namespace {

using Engine::GameObject;
using Engine::Vector3;

// The bird with its seven parts. The first character has a body and a tuft, the second a body
// only.
class PlayerAppearance : public PlayerFixture {
protected:
    // The characters are filled before the build because the first frame already dresses the bird
    // from them.
    void SetUp() override {
        PlayerFixture::SetUp();
        characters[0].characterPartCollection[CharacterPartType::Body] = {
            &sphere, &yellow, {}, {}, {1, 0.9f, 1}};
        characters[0].characterPartCollection[CharacterPartType::Tuft] = {
            &cone, &orange, {0.1f, 0.6f, 0.0f}, {0.0f, 0.0f, 30.0f}, {0.2f, 0.3f, 0.2f}};
        characters[1].characterPartCollection[CharacterPartType::Body] = {
            &sphere, &orange, {}, {}, {1, 1, 1}};
        trailTemplate.kind = "trail";
        BeginBuild();
        bird = &GameObject::Create("Bird");
        bird->SetTag("Player");
        auto& body = bird->AddComponent<Engine::SoftBody>();
        graphic = &bird->AddComponent<PlayerGraphicManager>();
        graphic->softBodyMesh = &body;
        graphic->playerSceneSettings = &sceneSettings;
        // Parts are made from the PartTypes table, so a type with a row there gets an object, a
        // renderer and a place on the soft body.
        for (const auto& [type, name] : EnumNames::PartTypes) {
            GameObject& part = GameObject::Create(std::string(name), &bird->transform());
            part.AddComponent<Engine::MeshRenderer>();
            body.Attach(part.transform());
            graphic->characterPartCollection[type] = &part;
        }
        EndBuild();
        runtime.Step();
    }

    GameObject& Part(CharacterPartType type) const { return *graphic->characterPartCollection.at(type); }
    // The dereference relies on SetUp having given each part a renderer.
    Engine::MeshRenderer& Renderer(CharacterPartType type) const {
        return *Part(type).GetComponent<Engine::MeshRenderer>();
    }

    // The event does not carry the index, so the state is written first; sending it earlier would
    // apply the previous selection.
    void Select(int character) {
        state.currentOnUiSelectedCharacter = character;
        SendGameEvent(GameEvent::CharacterSelected);
        runtime.Step();
    }

    // Only root objects are searched, so a trail parented to the bird would not be counted.
    int TrailCount() const {
        int count = 0;
        for (GameObject* root : Engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            count += root->GetComponent<Engine::TrailRenderer>() != nullptr ? 1 : 0;
        }
        return count;
    }

    // One part that is active with its renderer on is enough. Testing both conditions recognises a
    // bird hidden by either means.
    bool Visible() const {
        for (const auto& [type, part] : graphic->characterPartCollection) {
            if (part->activeSelf() && part->GetComponent<Engine::MeshRenderer>()->enabled()) {
                return true;
            }
        }
        return false;
    }

    // Meshes and materials are compared by address, so they can stay empty.
    Engine::Mesh sphere;
    Engine::Mesh cone;
    Engine::Material yellow;
    Engine::Material orange;
    GameObject* bird = nullptr;
    PlayerGraphicManager* graphic = nullptr;
};

TEST_F(PlayerAppearance, TheFirstFrameDressesTheBirdAsTheSelectedCharacter) {
    EXPECT_TRUE(Part(CharacterPartType::Body).activeSelf());
    EXPECT_EQ(Renderer(CharacterPartType::Body).mesh, &sphere);
    EXPECT_EQ(Renderer(CharacterPartType::Body).sharedMaterial(), &yellow);
    // Neither character has these five parts. Their objects must be switched off, not left in
    // place without a mesh.
    for (CharacterPartType missing :
         {CharacterPartType::Beak, CharacterPartType::LeftWing, CharacterPartType::RightWing,
          CharacterPartType::LeftEye, CharacterPartType::RightEye}) {
        EXPECT_FALSE(Part(missing).activeSelf()) << static_cast<int>(missing);
    }
}

TEST_F(PlayerAppearance, ACharacterWithoutATuftHidesItAndTheNextOneShowsItWithItsPose) {
    Select(1);
    EXPECT_FALSE(Part(CharacterPartType::Tuft).activeSelf());
    EXPECT_EQ(Renderer(CharacterPartType::Body).sharedMaterial(), &orange);
    // Going back to the first character after the tuft was off shows that its mesh and pose are
    // applied again along with its visibility.
    Select(0);
    GameObject& tuft = Part(CharacterPartType::Tuft);
    EXPECT_TRUE(tuft.activeSelf());
    EXPECT_EQ(Renderer(CharacterPartType::Tuft).mesh, &cone);
    EXPECT_EQ(tuft.transform().localPosition(), Vector3(0.1f, 0.6f, 0.0f));
    EXPECT_EQ(tuft.transform().localRotation(), Engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    EXPECT_EQ(tuft.transform().localScale(), Vector3(0.2f, 0.3f, 0.2f));
}

TEST_F(PlayerAppearance, SelectingRepeatedlyLeavesExactlyOneTrailFollowingTheBird) {
    // The first frame has already made one trail. The three selections, the last of them repeating
    // the same character, would bring the count to 4 if old trails were kept.
    EXPECT_EQ(TrailCount(), 1);
    Select(1);
    Select(0);
    Select(0);
    EXPECT_EQ(TrailCount(), 1);
    ASSERT_NE(graphic->currentTrailEffect(), nullptr);
    auto* ribbon = graphic->currentTrailEffect()->GetComponent<Engine::TrailRenderer>();
    EXPECT_EQ(ribbon->maxPoints, trail.maxPoints);
    EXPECT_FLOAT_EQ(ribbon->time, trail.time);
    // The ribbon follows through frame updates, so a frame runs before the positions are compared.
    runtime.Step();
    EXPECT_EQ(graphic->currentTrailEffect()->transform().position(), bird->transform().position());
}

TEST_F(PlayerAppearance, AfterADeathTheBirdIsHiddenUntilARevivalALevelLoadOrLeavingTheMatch) {
    // Each round begins with a new death, so each of the three events has to bring the bird back
    // by itself.
    for (GameEvent shown : {GameEvent::PlayerResurrectSuccess, GameEvent::LevelLoad, GameEvent::MatchExit}) {
        SendGameEvent(GameEvent::PlayerDeath);
        EXPECT_FALSE(Visible());
        // A pause stands for an event that must not reveal the bird. No frame runs in this loop,
        // so visibility changes as the events are handled.
        SendGameEvent(GameEvent::MatchPaused);
        EXPECT_FALSE(Visible());
        SendGameEvent(shown);
        EXPECT_TRUE(Visible()) << GameplaySceneManager::EventCollection.at(shown);
    }
}

}  // namespace
}  // namespace PlayerTests
