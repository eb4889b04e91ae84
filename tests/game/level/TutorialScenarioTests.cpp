/*
 * Plays the real game content through a headless-style harness and checks the tutorial from the
 * outside. Each test starts a session, waits for the match start event, lets the bot play frame by
 * frame, and compares hint opacity, place or text with what the hints' own settings ask for.
 * Expectations are read from the loaded tutorial and not written down here, so the content can
 * change without breaking them. Frame limits on the waits turn a stuck game into a failed check
 * instead of an endless loop.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/content/GameContent.hpp"
#include "game/level/TutorialManager.hpp"
#include "game/level/TutorialPart.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/TutorialSettings.hpp"
#include "game/save/UserSettings.hpp"
#include "game/tools/AutoplayBot.hpp"
#include "game/tools/GameHarness.hpp"

namespace {

// One seed for every session made by Level(), so that repeated runs play the same course.
constexpr int seed = 3;
// Long enough for any authored fade.
constexpr int settleFrames = 60;

// World and level count from zero: Level(0, 0) is the first level and Level(0, 1) the one after
// it.
SessionOptions Level(int world, int level) {
    SessionOptions options;
    options.match = MatchRequest{GameType::Story, world, level};
    options.seed = seed;
    return options;
}

// The first level's tutorial, found while its object is active.
TutorialManager& Tutorial() {
    // Throws when nothing is found, so a test ends with a clear message instead of dereferencing
    // null. Call it after the match start and before the tutorial is put away, and keep the
    // reference for later checks.
    Engine::GameObject* object = Engine::GameObject::Find("Tutorial");
    if (object == nullptr) {
        throw std::runtime_error("test fixture: no active tutorial object");
    }
    return object->GetRequiredComponent<TutorialManager>();
}

// The first hint in list order with that fade-in count: the one the landing rule shows.
const TutorialPart* ShownAt(const TutorialManager& tutorial, int landings) {
    // Several hints may share a count, so list order decides. Null means that no hint starts at
    // this count, which callers have to handle.
    for (const TutorialPart* part : tutorial.tutorialPartCollection) {
        if (part->pillarReachedFadeInTrigger == landings) {
            return part;
        }
    }
    return nullptr;
}

// Plays the bot until the landing count is reached, then lets the fades end.
void PlayUntilLanding(GameHarness& game, AutoplayBot& bot, int landings) {
    // The count is the total since the match start, not a number of further landings. The bot acts
    // before each step so that its input belongs to that frame, and 3000 frames is the limit for
    // getting there.
    for (int frame = 0; frame < 3000 && game.state().pillarReached < landings; ++frame) {
        bot.BeforeFrame();
        game.Step();
    }
    ASSERT_EQ(game.state().pillarReached, landings) << "the bot did not get there";
    // The bot is not asked during these frames, so it starts no further jump while the fades run
    // out.
    game.Step(settleFrames);
}

// The opacity of every hint of the tutorial, in list order.
std::vector<float> Opacities(const TutorialManager& tutorial) {
    // Copies the values, so a snapshot can still be compared after the game it came from is gone.
    std::vector<float> opacities;
    for (const TutorialPart* part : tutorial.tutorialPartCollection) {
        opacities.push_back(part->opacity());
    }
    return opacities;
}

TEST(TutorialScenario, TheFirstLevelShowsEachHintBesideItsPillarAsTheBirdLands) {
    Engine::LogCapture quiet;
    GameHarness game(Level(0, 0));
    ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
    game.Step(settleFrames);
    TutorialManager& tutorial = Tutorial();
    ASSERT_FALSE(tutorial.tutorialPartCollection.empty());
    AutoplayBot bot(game.session().content());
    // Counts the landings that really had a hint to check. Without it the test would pass even if
    // every round took the continue below.
    int checked = 0;
    for (int landings = 0; landings <= 6; ++landings) {
        SCOPED_TRACE(landings);
        if (landings > 0) {
            PlayUntilLanding(game, bot, landings);
        }
        const TutorialPart* shown = ShownAt(tutorial, landings);
        if (shown == nullptr) {
            continue;
        }
        ++checked;
        EXPECT_EQ(shown->opacity(), 1.0f);
        // Only asks for more than zero, because a picture may be authored partly transparent and
        // then never reaches full alpha.
        for (const Engine::SpriteRenderer* picture : shown->spriteRendererCollection) {
            EXPECT_GT(picture->color.a, 0.0f);
        }
        EXPECT_FLOAT_EQ(shown->transform().position().x, game.state().GetPillarPosition(shown->pillarIndex))
            << "beside its pillar of this course";
        for (const TutorialPart* other : tutorial.tutorialPartCollection) {
            // Just the hints whose fade-out count has been reached must be gone. At 3 landings a
            // hint with fade-out 3 is checked, while one with fade-out 5 may still be visible and
            // is skipped.
            if (other != shown && other->pillarReachedFadeOutTrigger <= landings) {
                EXPECT_EQ(other->opacity(), 0.0f) << other->gameObject().name() << " is past its fade-out";
            }
        }
    }
    EXPECT_GE(checked, 2) << "the shipped hints show over the first landings";
}

TEST(TutorialScenario, ARestartFromThePauseViewHidesTheHintsAtOnce) {
    Engine::LogCapture quiet;
    GameHarness game(Level(0, 0));
    ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
    TutorialManager& tutorial = Tutorial();
    AutoplayBot bot(game.session().content());
    // One landing brings up a hint first, so that the restart has something visible to hide.
    PlayUntilLanding(game, bot, 1);
    const TutorialPart* shown = ShownAt(tutorial, 1);
    ASSERT_NE(shown, nullptr) << "the shipped hints show one after the first landing";
    ASSERT_EQ(shown->opacity(), 1.0f);
    ASSERT_TRUE(game.Press("PauseButton"));
    game.Step(30);
    ASSERT_TRUE(game.Press("RestartButton"));
    // The first match already counted one start, so the second one marks the restart. The opacity
    // is read before another frame is stepped.
    ASSERT_TRUE(game.StepUntil([&] { return game.events().Count("Match Started") == 2; }, 60));
    EXPECT_EQ(shown->opacity(), 0.0f) << "hidden in the frame of the restart";
    // A fade left running from the first match would raise the opacity again during these frames,
    // so it is checked a second time.
    game.Step(settleFrames);
    EXPECT_EQ(shown->opacity(), 0.0f);
    EXPECT_TRUE(tutorial.listeningToMatch());
}

// The level end's next-level button loads the next level without leaving the match: the tutorial
// goes and stops listening to the matches.
TEST(TutorialScenario, TheNextLevelAfterTheFirstPutsTheTutorialAway) {
    Engine::LogCapture quiet;
    // No match is requested here, so the bot has to press its way through the menus, both into the
    // first level and on to the next one.
    SessionOptions options;
    options.seed = 5;
    GameHarness game(options);
    AutoplayBot bot(game.session().content());
    bot.pressesMenus = true;
    TutorialManager* tutorial = nullptr;
    for (int frame = 0; frame < 9000 && game.events().Count("Match Started") < 2; ++frame) {
        bot.BeforeFrame();
        game.Step();
        // Taken at the first start, while the tutorial can still be found. By the second start its
        // object is inactive, so the pointer has to be kept from here.
        if (tutorial == nullptr && game.events().Count("Match Started") == 1) {
            tutorial = &Tutorial();
        }
    }
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(game.events().Count("Match Started"), 2u);
    // Index 1 is the second level, which shows that the second start was the next level and not a
    // replay of the first.
    ASSERT_EQ(game.progress().General()->currentLevel, 1);
    EXPECT_FALSE(tutorial->gameObject().activeSelf());
    EXPECT_FALSE(tutorial->listeningToMatch());
}

TEST(TutorialScenario, ReducedMotionLeavesTheFadesAsTheyAre) {
    Engine::LogCapture quiet;
    // Indexed by setting, then frame, then hint: traces[0] is normal motion and traces[1] is
    // reduced.
    std::vector<std::vector<float>> traces[2];
    for (const bool reduced : {false, true}) {
        GameHarness game(Level(0, 0));
        // Set before the first step, so the whole match runs under the setting.
        UserSettings::Current().reducedMotion = reduced;
        ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
        TutorialManager& tutorial = Tutorial();
        AutoplayBot bot(game.session().content());
        for (int frame = 0; frame < 400; ++frame) {
            bot.BeforeFrame();
            game.Step();
            traces[reduced ? 1 : 0].push_back(Opacities(tutorial));
        }
    }
    ASSERT_EQ(traces[0].size(), traces[1].size());
    bool faded = false;
    for (std::size_t frame = 0; frame < traces[0].size(); ++frame) {
        // Exact comparison works because both runs share the seed, the bot and the number of
        // steps, so any difference comes from the setting.
        ASSERT_EQ(traces[0][frame], traces[1][frame]) << "frame " << frame;
        for (const float opacity : traces[0][frame]) {
            // Looks for at least one value strictly between 0 and 1. Two traces that only jump
            // between hidden and shown would be equal as well, and would prove nothing.
            faded = faded || (opacity > 0.0f && opacity < 1.0f);
        }
    }
    EXPECT_TRUE(faded) << "the hints faded, not jumped";
}

class TutorialLanguage : public ::testing::TestWithParam<Engine::SystemLanguage> {};

TEST_P(TutorialLanguage, TheHintsSpeakTheDevicesLanguage) {
    Engine::LogCapture log;
    SessionOptions options = Level(0, 0);
    options.language = GetParam();
    GameHarness game(options);
    ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
    const TutorialManager& tutorial = Tutorial();
    LanguageSettings& table = game.session().content().languageSettings();
    int texts = 0;
    for (const TutorialPart* part : tutorial.tutorialPartCollection) {
        for (std::size_t i = 0; i < part->textCollection.size(); ++i) {
            // Keys and labels are parallel lists: the key at an index belongs to the label at the
            // same index.
            std::string expected = table.Text(part->textKeyCollection[i], GetParam());
            // The table marks line ends with the four characters [EL], while the label holds real
            // line breaks. "One[EL]two" is therefore expected as two lines. The loop ends because
            // the replacement contains no marker.
            for (std::size_t at = expected.find("[EL]"); at != std::string::npos;
                 at = expected.find("[EL]")) {
                expected.replace(at, 4, "\n");
            }
            EXPECT_EQ(part->textCollection[i]->gameObject().GetRequiredComponent<Engine::TextLabel>().text(),
                      expected);
            EXPECT_TRUE(part->textCollection[i]->anchoredInWorld);
            ++texts;
        }
    }
    // Makes sure the loops above compared something, since a tutorial without labels would
    // otherwise pass.
    EXPECT_GT(texts, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// The language name becomes part of the test name, for which GoogleTest accepts only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, TutorialLanguage,
                         ::testing::Values(Engine::SystemLanguage::English, Engine::SystemLanguage::French),
                         [](const auto& tested) { return std::string(Engine::ToString(tested.param)); });

TEST(TutorialScenario, AnotherLevelNeverShowsTheTutorial) {
    Engine::LogCapture quiet;
    GameHarness game(Level(0, 1));
    ASSERT_TRUE(game.StepUntilEvent("Match Started", 600));
    AutoplayBot bot(game.session().content());
    for (int frame = 0; frame < 400; ++frame) {
        bot.BeforeFrame();
        game.Step();
        // Checked after every step, so a tutorial that appears for just one frame is caught too.
        ASSERT_EQ(Engine::GameObject::Find("Tutorial"), nullptr) << "frame " << frame;
    }
    // At least three landings show that the bot really played, and that the tutorial had landings
    // to react to.
    EXPECT_GT(game.state().pillarReached, 2);
}

}  // namespace
