/*
 * Plays real matches, draws single frames into an offscreen OpenGL context and checks the colours
 * of chosen pixels. The harness runs the game, the view draws its current state, and the image
 * read back is sampled where the main camera projects a world point. Expected colours come from
 * the materials in the running game, with tolerances that leave room for light and shade. The
 * context must exist before a match is started, and a picture shows whatever the last step left in
 * the scene. Without a context the tests are skipped.
 */
#include <cmath>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/OffscreenGlContext.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/GameView.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Screenshot.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/EnvironmentMaterialScriptable.hpp"
#include "game/model/SensibleData.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

// The context, the viewport, the read back and the projection to pixels all use this one size; if
// they differed, the samples would land beside their targets.
constexpr int Width = 270;
constexpr int Height = 480;

// A whole match drawn through the offscreen context: what a player would see at that frame.
class MatchPicture : public ::testing::Test {
protected:
    // Skipping in SetUp also keeps the test body from running, so the tests can use the context
    // without checking it. An exception of another type is not caught and counts as a failure.
    void SetUp() override {
        try {
            context_ = std::make_unique<Engine::OffscreenGlContext>(Width, Height);
        } catch (const std::runtime_error& error) {
            GTEST_SKIP() << "no offscreen OpenGL context: " << error.what();
        }
    }

    // Starts that level and lets the bird settle on the first pillar.
    void Start(int world, int level) {
        SessionOptions options;
        options.match = MatchRequest{GameType::Story, world, level};
        // A fixed seed, so that the same call sets up the same match each time.
        options.seed = 11;
        // The harness comes first because the view takes its content folder and font from the
        // harness's session.
        game_ = std::make_unique<GameHarness>(options);
        view_ = std::make_unique<Engine::GameView>(game_->session().contentFolder(),
                                                   game_->session().content().screenFont().file);
        ASSERT_TRUE(game_->StepUntilEvent("Match Started", 600));
        // The match start alone is not enough: the bird still has to drop onto its pillar and stop
        // wobbling before it is sampled.
        game_->Step(90);
    }

    Engine::Image Draw() {
        const Engine::Viewport viewport{0, 0, Width, Height};
        view_->Draw(Width, Height, viewport);
        return Engine::ReadFramebuffer(0, 0, Width, Height);
    }

    // The pixel where the main camera shows that world point (the image's y runs from the top).
    static Engine::Color32 PixelAt(const Engine::Image& image, Engine::Vector3 world) {
        // Viewport coordinates run from 0 to 1 with y upwards, so y is flipped: (0.5, 0.75) gives
        // x 135 and y 120. The point has to be inside the view; an x of 1 would already give
        // column 270, one past the last.
        const Engine::Vector3 viewport = Engine::Camera::main()->WorldToViewportPoint(world);
        const int x = static_cast<int>(viewport.x * Width);
        const int y = static_cast<int>((1.0f - viewport.y) * Height);
        return image.PixelAt(x, y);
    }

    static Engine::Transform& BirdPart(const char* name) {
        // The part is looked up by name under the tagged player, and a missing one throws with its
        // name instead of being followed as a null pointer.
        Engine::Transform* part = Engine::GameObject::FindWithTag("Player")->transform().Find(name);
        if (part == nullptr) {
            throw std::logic_error(std::string("the bird has no part ") + name);
        }
        return *part;
    }

    // Gives the material worn at the time of the call, so a test has to ask again after the bird
    // changes its look.
    static const Engine::Material& MaterialOf(const Engine::Transform& part) {
        return *part.gameObject().GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    }

    // Destruction runs from the last member to the first, so the view goes before the game it
    // shows and the context it draws in.
    Engine::LogCapture quiet_;
    std::unique_ptr<Engine::OffscreenGlContext> context_;
    std::unique_ptr<GameHarness> game_;
    std::unique_ptr<Engine::GameView> view_;
};

// How far apart two colours are, 0 to 441 (RGB distance in bytes).
float Distance(Engine::Color32 pixel, Engine::Color colour) {
    // The pixel holds bytes and the colour fractions, so the colour is scaled up first: a red byte
    // of 255 against 0.5 differs by 127.5. Alpha is left out. Black against white gives the
    // largest distance, 255 times the square root of 3.
    const float r = pixel.r - colour.r * 255.0f;
    const float g = pixel.g - colour.g * 255.0f;
    const float b = pixel.b - colour.b * 255.0f;
    return std::sqrt(r * r + g * g + b * b);
}

float Distance(Engine::Color32 a, Engine::Color32 b) {
    // Dividing by 255 undoes the scaling in the other overload, which leaves the plain distance
    // between the bytes.
    return Distance(a, Engine::Color(b.r / 255.0f, b.g / 255.0f, b.b / 255.0f));
}

Engine::GameObject& FirstPillar() {
    Engine::GameObject* pillar = Engine::GameObject::Find("Pillar 0");
    if (pillar == nullptr) {
        throw std::logic_error("the first pillar is not spawned");
    }
    return *pillar;
}

TEST_F(MatchPicture, ShowsTheSkyTheBirdAndThePillarsWhereTheCameraProjectsThem) {
    Start(0, 0);
    const Engine::Image image = Draw();
    // Read after Start, since the running level decides which sky is set.
    const Engine::Material& sky = *Engine::RenderSettings::skybox();
    // The sky's top colour at the top corner (clear of the score in the middle).
    EXPECT_LT(Distance(image.PixelAt(2, 2), sky.skyTopColor), 40.0f);

    // The bird's body where its centre projects: lit and shaded, so nearer its material's colour than
    // the sky's or the pillar's behind and below it.
    const Engine::Transform& body = BirdPart("Body");
    // The projection uses the camera as it stands now; no step has run since the picture was
    // drawn, so the two still match.
    const Engine::Color32 bird = PixelAt(image, body.position());
    const Engine::Color pillarColour =
        FirstPillar().GetComponent<Engine::MeshRenderer>()->sharedMaterial()->color;
    EXPECT_LT(Distance(bird, MaterialOf(body).color), 110.0f);
    // A ratio next to the fixed limit: if the pixel is 60 away from the body's colour, it has to
    // be more than 120 away from the sky's.
    EXPECT_GT(Distance(bird, sky.color), 2.0f * Distance(bird, MaterialOf(body).color));
    EXPECT_GT(Distance(bird, pillarColour), Distance(bird, MaterialOf(body).color));

    // The pillars' front faces just below their tops, for the first two pillars.
    for (const char* name : {"Pillar 0", "Pillar 1"}) {
        const Engine::GameObject* pillar = Engine::GameObject::Find(name);
        ASSERT_NE(pillar, nullptr) << name;
        const Engine::Transform& shape = pillar->transform();
        // Measured from the pillar's centre, where half the scale reaches the surface. For a
        // height of 10 the point lies 3 above the centre and so 2 below the top; half the depth
        // towards smaller z puts it on the front face.
        const Engine::Vector3 face{shape.position().x, shape.position().y + 0.3f * shape.localScale().y,
                                   shape.position().z - 0.5f * shape.localScale().z};
        const Engine::Material& look = *pillar->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
        EXPECT_LT(Distance(PixelAt(image, face), look.color), 90.0f) << name;
    }
}

TEST_F(MatchPicture, AnotherCharacterDressesTheBirdInOtherColours) {
    Start(0, 0);
    const Engine::Transform& body = BirdPart("Body");
    // The reference to the body is used again after the change of character, so the test relies on
    // the bird keeping this part and changing its material.
    const Engine::Color32 before = PixelAt(Draw(), body.position());
    // A copy of the colour, so the later change of look cannot alter the value compared against.
    const Engine::Color first = MaterialOf(body).color;

    // As the characters view does: the one on show is selected and worn.
    game_->state().currentOnUiSelectedCharacter = 4;
    // Both the selection and the saved character are set before the event goes out, so whoever
    // handles it finds them in agreement.
    SensibleDataBaseClass::instanceData()->General()->currentCharacter = 4;
    SendGameEvent(GameEvent::CharacterSelected);
    game_->Step(2);
    const Engine::Color second = MaterialOf(body).color;
    // Checks the test's own ground first: with two similar body colours, the pixel comparisons
    // below would prove nothing. The first colour is turned into bytes to fit the distance
    // function.
    ASSERT_GT(Distance(Engine::Color32{static_cast<std::uint8_t>(first.r * 255),
                                       static_cast<std::uint8_t>(first.g * 255),
                                       static_cast<std::uint8_t>(first.b * 255), 255},
                       second),
              60.0f)
        << "the two characters' bodies are authored in clearly different colours";
    const Engine::Color32 after = PixelAt(Draw(), body.position());
    // The two checks belong together: the pixel has to move away from the old look and also arrive
    // near the new material's colour.
    EXPECT_GT(Distance(before, after), 60.0f);
    EXPECT_LT(Distance(after, second), 90.0f);
}

TEST_F(MatchPicture, AnotherWorldShowsAnotherSky) {
    Start(0, 0);
    const Engine::Color32 meadow = Draw().PixelAt(2, 2);
    // The old match is dropped before Start builds the next one. Otherwise the new harness would
    // be constructed while the old one still lived, with two sets of objects under the same names.
    game_.reset();
    view_.reset();
    Start(4, 0);
    const Engine::Color32 city = Draw().PixelAt(2, 2);
    EXPECT_GT(Distance(meadow, city), 100.0f);
    // The sky is asked for again here, so it is the second world's, not the one the first picture
    // showed.
    EXPECT_LT(Distance(city, Engine::RenderSettings::skybox()->skyTopColor), 40.0f);
}

// A pillar that moves (from the match start or once landed on) wears its world's own colour for
// it on screen, not one that every world shares: the bot plays the lava world and the city until
// one stands in the middle of the view.
TEST_F(MatchPicture, AMovingPillarIsDrawnInItsWorldsOwnMovingColour) {
    // Holds copies, because the comparison between the worlds comes after the first world's game
    // is gone.
    struct Seen {
        // Also the index into the kinds below and into the array of moving materials, so the order
        // of the two must stay the same.
        int kind = -1;  // 0 moving from the match start, 1 moving once landed on
        Engine::Color32 pixel{};
        Engine::Color kinds[2];
    };
    const int worlds[] = {9, 4};
    Seen seen[2];
    for (std::size_t w = 0; w < 2; ++w) {
        SCOPED_TRACE(worlds[w]);
        game_.reset();
        view_.reset();
        Start(worlds[w], 7);
        const EnvironmentMaterialScriptable& look = *game_->state().currentMaterialEnvironment;
        // Pointers, so a pillar is recognised by wearing this very material and not by a similar
        // colour.
        const Engine::Material* const moving[] = {look.pillarMovingOnMatchStartedMaterial,
                                                  look.pillarMovingOnPillarReachedMaterial};
        const Engine::GameObject* pillar = nullptr;
        const auto movingPillarInView = [&] {
            // Looks at the three pillars after the last one reached: with 4 reached, these are 5,
            // 6 and 7. Pillars not spawned or not active are passed over.
            const int reached = game_->state().pillarReached;
            for (int index = reached + 1; index <= reached + 3; ++index) {
                const Engine::GameObject* candidate =
                    Engine::GameObject::Find("Pillar " + std::to_string(index));
                if (candidate == nullptr || !candidate->activeInHierarchy()) {
                    continue;
                }
                const Engine::Material* material =
                    candidate->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
                const float x =
                    Engine::Camera::main()->WorldToViewportPoint(candidate->transform().position()).x;
                // Only the horizontal position is tested, between 0.3 and 0.7 of the width. A
                // match also records the pillar and its kind for the checks after the loop.
                if ((material == moving[0] || material == moving[1]) && x > 0.3f && x < 0.7f) {
                    pillar = candidate;
                    seen[w].kind = material == moving[0] ? 0 : 1;
                    return true;
                }
            }
            return false;
        };
        AutoplayBot bot(game_->session().content());
        // The search runs before each step, so when it succeeds the loop ends with the scene
        // untouched and the picture shows the pillar where it was found. The frame limit ends the
        // search if none turns up.
        for (int frame = 0; frame < 8000 && !movingPillarInView(); ++frame) {
            // More game overs than resurrections means the bird is dead now. One of each means it
            // has been revived, and the bot plays on.
            if (game_->events().Count("Gameover View Opened") >
                game_->events().Count("Player Resurrect Success")) {
                game_->state().SetPreEventLaunchConditions(GameEvent::PlayerResurrectSuccess);
                game_->state().reviveAvailable = true;
            }
            // The bot decides before the step, so its input counts for the frame about to run.
            bot.BeforeFrame();
            game_->Step();
        }
        ASSERT_NE(pillar, nullptr) << "no moving pillar came into view";
        const Engine::Transform& shape = pillar->transform();
        const Engine::Vector3 face{shape.position().x, shape.position().y + 0.3f * shape.localScale().y,
                                   shape.position().z - 0.5f * shape.localScale().z};
        seen[w].pixel = PixelAt(Draw(), face);
        seen[w].kinds[0] = moving[0]->color;
        seen[w].kinds[1] = moving[1]->color;
        // The recorded kind picks which of the two moving colours this pillar should show.
        const Engine::Color wearing = seen[w].kinds[seen[w].kind];
        EXPECT_LT(Distance(seen[w].pixel, wearing), 90.0f);
        // Being near the moving colour is not enough by itself; it must also be nearer than the
        // colour of an ordinary pillar.
        EXPECT_LT(Distance(seen[w].pixel, wearing),
                  Distance(seen[w].pixel, look.pillarStandardMaterial->color));
    }
    for (std::size_t w = 0; w < 2; ++w) {
        // With two entries, 1 - w is the other world. Its colour for the same kind of movement is
        // used, so like is compared with like.
        const Seen& other = seen[1 - w];
        // If the pixel is 30 away from its own world's colour, it has to be more than 60 away from
        // the other world's.
        EXPECT_GT(Distance(seen[w].pixel, other.kinds[seen[w].kind]),
                  2.0f * Distance(seen[w].pixel, seen[w].kinds[seen[w].kind]))
            << "world " << worlds[w] << "'s moving pillar looks like world " << worlds[1 - w] << "'s";
    }
}

}  // namespace
