/*
 * Runs the level preview against a private copy of the shipped content, breaking or changing its
 * JSON and checking what the preview keeps, reloads, shows and logs. The fixture copies the
 * folder, parses the units file and opens a session on the copy; a test then opens the preview on
 * that session and drives it frame by frame. Edits go from the parsed JSON back to disk, and reach
 * the game through an explicit reload or through the file watch. Keys are pushed into the global
 * input before the frame that should act on them. A preview has to be opened before the first
 * frame, because the frame helper uses it.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LogicUnitScriptable.hpp"
#include "game/model/WorldScriptable.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/SceneToolManager.hpp"
#include "game/tools/LevelPreview.hpp"
#include "tests/support/TemporaryFolder.hpp"

namespace {

// The build supplies this path; the tests read from it and write to their own copy.
const std::filesystem::path shippedContent = PILLARHOP_SOURCE_CONTENT_DIR;
// Relative on purpose: it is joined to the temporary folder both for the first read and for each
// later write.
const std::filesystem::path unitsFile = std::filesystem::path("level") / "logic-units.json";

// The preview on a copy of the shipped content that the test edits as a designer would.
class LevelPreviewTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the folder already exists for the copy.
    // The session comes last because it loads from that copy.
    LevelPreviewTest() {
        std::filesystem::copy(shippedContent, folder_.path(), std::filesystem::copy_options::recursive);
        std::ifstream in(folder_.path() / unitsFile);
        units_ = nlohmann::json::parse(in);
        OpenSession();
    }

    void OpenSession() {
        SessionOptions options;
        options.seed = 3;
        options.contentDir = folder_.path();
        options.preview = PreviewRequest{};
        session_ = std::make_unique<GameSession>(options);
    }

    // With watch off, a test decides itself when to call Reload; with it on, the frame times
    // passed to Frame drive the reload.
    LevelPreview& Open(bool watch) {
        preview_ = std::make_unique<LevelPreview>(*session_, LevelPreview::Options{.watchContent = watch});
        return *preview_;
    }
    // The caller supplies the time, so the watch's waiting can be tested without sleeping. The
    // preview gets its turn before the runtime steps.
    void Frame(double now = 0.0) {
        preview_->BeforeFrame(now);
        session_->runtime().Step();
    }
    // The unnamed stream closes at the end of the statement, so the whole text is on disk before
    // the caller reloads. Opening it this way also empties the old file first.
    void WriteUnits(const std::string& text) const { std::ofstream(folder_.path() / unitsFile) << text; }
    void WriteUnits() const { WriteUnits(units_.dump(2)); }
    // Reads the same value the tests edit, unit 3 and its pillar 1, but from the loaded content
    // instead of the JSON. An index out of range throws and fails the test.
    float UnitHeight(const GameContent& content) const {
        return content.gameState().logicUnitCollection.at(3)->pillarLevelSaveDataCollection.at(1).yPosition;
    }
    // Joins the text of the labels named "Preview Error" under the overlay, and gives an empty
    // string when none is collected. The overlay has to be in the scene already.
    static std::string ShownError() {
        std::string shown;
        const Engine::GameObject* overlay = Engine::GameObject::Find("Preview Overlay");
        std::vector<Engine::TextLabel*> labels;
        overlay->GetComponentsInChildren(labels, false);
        for (const Engine::TextLabel* label : labels) {
            if (label->gameObject().name() == "Preview Error") {
                shown += label->text();
            }
        }
        return shown;
    }

    // Members are destroyed from the last to the first: the preview goes before the session it was
    // built on, and the session before the folder its content came from.
    Engine::LogCapture log_;
    TestSupport::TemporaryFolder folder_{"preview"};
    nlohmann::json units_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<LevelPreview> preview_;
};

struct BrokenEdit {
    const char* name;
    // The test branches on this pointer: with a function it edits a copy of the parsed units, with
    // null it writes the raw text.
    void (*edit)(nlohmann::json& units);
    const char* text;  // when not empty, written as is instead
    const char* field;
};

TEST_F(LevelPreviewTest, ABrokenEditKeepsTheLastGoodContentAndNamesFileAndField) {
    LevelPreview& preview = Open(false);
    Frame();
    // Content is compared by address here: a failed reload must leave the very same object in
    // place, not an equal one loaded again.
    const GameContent* good = &session_->content();
    const BrokenEdit edits[] = {
        {"a string for a number",
         [](nlohmann::json& units) { units[3]["pillarLevelSaveDataCollection"][1]["yPosition"] = "high"; },
         "", "/3/pillarLevelSaveDataCollection/1/yPosition"},
        {"a template no file defines",
         [](nlohmann::json& units) {
             units[3]["pillarLevelSaveDataCollection"][1]["templateReference"] = "Nope";
         },
         "", "/3/pillarLevelSaveDataCollection/1/templateReference"},
        {"a file cut short in the middle of a save", nullptr, "[\n  {\n    \"type\": \"LogicUnitScr", ""},
    };
    for (const BrokenEdit& broken : edits) {
        SCOPED_TRACE(broken.name);
        // Each case starts from the unbroken units, so one case's damage cannot show up in the
        // next one's error.
        nlohmann::json units = units_;
        if (broken.edit != nullptr) {
            broken.edit(units);
        }
        WriteUnits(broken.edit != nullptr ? units.dump(2) : broken.text);
        // Clearing first makes the count of one below belong to this case alone.
        log_.Clear();
        EXPECT_FALSE(preview.Reload());
        EXPECT_EQ(&session_->content(), good) << "the last good content goes on";
        EXPECT_NE(preview.error().find("level/logic-units.json"), std::string::npos) << preview.error();
        EXPECT_NE(preview.error().find(broken.field), std::string::npos) << preview.error();
        EXPECT_NE(ShownError().find("logic-units.json"), std::string::npos) << "on screen: " << ShownError();
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u);
        // The file is still broken and unchanged, so the second reload fails too, yet the error
        // count has to stay at one.
        EXPECT_FALSE(preview.Reload());
        EXPECT_EQ(log_.Count(Engine::LogLevel::Error), 1u) << "the same error is logged once";
        for (int i = 0; i < 30; ++i) {
            Frame();
        }
        EXPECT_NE(Engine::GameObject::Find("Scene Tool Manager"), nullptr) << "the preview plays on";
    }
    // Failed attempts do not count as reloads, however many were made.
    EXPECT_EQ(preview.reloads(), 0);
}

TEST_F(LevelPreviewTest, AGoodEditIsPlayedAtOnceAndClearsTheError) {
    LevelPreview& preview = Open(false);
    Frame();
    // A broken file comes first so that there is an error on screen for the good edit to clear.
    WriteUnits("[");
    ASSERT_FALSE(preview.Reload());
    ASSERT_FALSE(ShownError().empty());
    // Kept for its address alone and not read through after the reload, which puts another content
    // object in its place.
    const GameContent* before = &session_->content();
    units_[3]["pillarLevelSaveDataCollection"][1]["yPosition"] = -2.5;
    WriteUnits();
    ASSERT_TRUE(preview.Reload()) << preview.error();
    EXPECT_TRUE(preview.error().empty());
    EXPECT_TRUE(ShownError().empty());
    EXPECT_EQ(preview.reloads(), 1);
    EXPECT_NE(&session_->content(), before);
    EXPECT_FLOAT_EQ(UnitHeight(session_->content()), -2.5f);
    // Gives the rebuilt scene a few frames to start its match; the count below must then be
    // exactly one.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    const auto* tool = Engine::GameObject::Find("Scene Tool Manager")->GetComponent<SceneToolManager>();
    EXPECT_EQ(tool->matchesStarted(), 1) << "the rebuilt scene starts its match without the opening delay";
    EXPECT_TRUE(GameplaySceneManager::sensibleDataOnClientSettings()->isPlayerAlive)
        << "the match is not undone by a preview laid out after it";
    EXPECT_EQ(GameplaySceneManager::sensibleDataOnClientSettings(), &session_->content().gameState())
        << "the scene runs on the new content";
}

// The two writes are seen by the frames at 10.05 and 10.1. At 10.2 only 0.1 s has passed since the
// later one, so nothing may reload yet; at 10.3 it is 0.2 s and the reload must have happened.
TEST_F(LevelPreviewTest, AnEditIsReloadedOnceTheEditorsWritesHaveSettled) {
    LevelPreview& preview = Open(true);
    Frame(10.0);
    units_[3]["pillarLevelSaveDataCollection"][1]["yPosition"] = -3.0;
    WriteUnits();
    Frame(10.05);
    // The same text again: it is the second write that matters here, not a change of content.
    WriteUnits();
    Frame(10.1);
    Frame(10.2);
    EXPECT_EQ(preview.reloads(), 0) << "0.1 s since the last write";
    Frame(10.3);
    EXPECT_EQ(preview.reloads(), 1);
    EXPECT_FLOAT_EQ(UnitHeight(session_->content()), -3.0f);
    // Long after the burst, so a second reload still waiting for its turn would show up here.
    Frame(20.0);
    EXPECT_EQ(preview.reloads(), 1) << "one reload for the burst";

    // An editor's swap file alone is no edit.
    std::ofstream(folder_.path() / "level" / ".logic-units.json.swp") << "x";
    // Two frames a second apart: the first can notice the new file, and the second is well past
    // the waiting time seen above.
    Frame(30.0);
    Frame(31.0);
    EXPECT_EQ(preview.reloads(), 1);
}

TEST_F(LevelPreviewTest, AUnitThatAnEditRemovedGivesWayToTheDefaultLevel) {
    LevelPreview& preview = Open(false);
    Frame();
    // Out of the catalogue the preview steps through; levels may still use it.
    const std::filesystem::path catalogue = folder_.path() / "match" / "game-state.json";
    nlohmann::json state = nlohmann::json::parse(std::ifstream(catalogue));
    const int last = static_cast<int>(state["logicUnitCollection"].size()) - 1;
    // The first press shows unit 0, so this loop ends one short of the last unit. With 5 units,
    // last is 4: four presses show 0, 1, 2 and 3, and the press after the loop shows 4.
    for (int i = 0; i < last; ++i) {
        Engine::Input::PushKey(LevelPreview::NextUnitKey);
        Frame();
    }
    Engine::Input::PushKey(LevelPreview::NextUnitKey);
    Frame();
    ASSERT_EQ(preview.shown().kind, PreviewRequest::Kind::LogicUnit);
    ASSERT_EQ(preview.shown().index, last);
    // Removing the unit on show leaves the preview with an index one past the new end of the list.
    state["logicUnitCollection"].erase(state["logicUnitCollection"].size() - 1);
    std::ofstream(catalogue) << state.dump(2);
    // The reload itself must succeed: a unit that is gone costs a warning and a fall back to a
    // level, not the new content.
    ASSERT_TRUE(preview.Reload()) << preview.error();
    EXPECT_EQ(preview.shown().kind, PreviewRequest::Kind::Level);
    EXPECT_TRUE(
        log_.ContainsPart(Engine::LogLevel::Warning, "there is no logic unit " + std::to_string(last)));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(
        Engine::GameObject::Find("Scene Tool Manager")->GetComponent<SceneToolManager>()->matchesStarted(),
        1);
}

// Keys pressed one frame after another, and what the preview shows after each.
TEST_F(LevelPreviewTest, TheKeysStepThroughLevelsUnitsAndBackdrops) {
    using Kind = PreviewRequest::Kind;
    const SensibleDataOnClientSettings& catalogue = session_->content().gameState();
    // Counted from the loaded content, so the steps that wrap round to the last unit or world
    // still hold when content is added.
    const int units = static_cast<int>(catalogue.logicUnitCollection.size());
    const int worlds = static_cast<int>(catalogue.worldCollection.size());
    struct Step {
        char key;
        Kind kind;
        // Compared for units and backdrops only; for a level the world and level below are
        // compared instead.
        int index;  // a unit's or a backdrop's
        int world;
        int level;
    };
    // Each row starts from where the row before left the preview. Stepping back from unit 0 wraps
    // to the last unit, and world 0 and the last world join up in the same way. Digits count from
    // one, so '3' gives level index 2. Changing world keeps the level: after '3', 'w' shows world
    // 1 with level 2 still chosen.
    const Step steps[] = {
        {'u', Kind::LogicUnit, 0, 0, 0},      {'u', Kind::LogicUnit, 1, 0, 0},
        {'y', Kind::LogicUnit, 0, 0, 0},      {'y', Kind::LogicUnit, units - 1, 0, 0},
        {'b', Kind::Backdrop, 0, 0, 0},       {'b', Kind::Backdrop, 1, 0, 0},
        {'3', Kind::Level, 0, 0, 2},          {'w', Kind::Level, 0, 1, 2},
        {'5', Kind::Level, 0, 1, 4},          {'q', Kind::Level, 0, 0, 4},
        {'q', Kind::Level, 0, worlds - 1, 4}, {'w', Kind::Level, 0, 0, 4},
        {'v', Kind::Backdrop, 0, 0, 4},       {'8', Kind::Level, 0, 0, 7},
        {'r', Kind::Level, 0, 0, 7},
    };
    Open(false);
    Frame();
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("key ") + step.key);
        Engine::Input::PushKey(step.key);
        Frame();
        // Stops at the first wrong kind, since the later rows build on this one.
        ASSERT_EQ(preview_->shown().kind, step.kind);
        if (step.kind == Kind::Level) {
            EXPECT_EQ(preview_->shown().world, step.world);
            EXPECT_EQ(preview_->shown().level, step.level);
            // Both sides are entries of the loaded content, so this checks that the match really
            // runs the chosen level and not just that the preview reports it.
            EXPECT_EQ(GameplaySceneManager::sensibleDataOnClientSettings()->currentLevel,
                      catalogue.worldCollection.at(static_cast<std::size_t>(step.world))
                          ->levelCollection.at(static_cast<std::size_t>(step.level)))
                << "the match plays the level chosen";
        } else {
            EXPECT_EQ(preview_->shown().index, step.index);
        }
    }
}

TEST_F(LevelPreviewTest, TheBotAndTheForecastAreToggled) {
    LevelPreview& preview = Open(false);
    Frame();
    EXPECT_FALSE(preview.botOn());
    // One frame for each key, so each press is handled before the next is pushed.
    for (const char key : {LevelPreview::BotKey, LevelPreview::ForecastKey}) {
        Engine::Input::PushKey(key);
        Frame();
    }
    EXPECT_TRUE(preview.botOn());
    EXPECT_TRUE(preview.forecastOn());
    // The same key a second time has to switch the bot off again.
    Engine::Input::PushKey(LevelPreview::BotKey);
    Frame();
    EXPECT_FALSE(preview.botOn());
}

}  // namespace
