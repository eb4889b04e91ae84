/*
 * Checks the components that replace a label's authored text with the entry for their key in the
 * language table. The fixture fills a small table, publishes it with a live progress that holds
 * the language, and gives each test a Runtime to step. The look-up happens on a component's first
 * frame, so language, table and progress must be in place before that step.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/LanguageEnvImmutableText.hpp"
#include "game/screens/LanguageImmutableImage.hpp"
#include "game/screens/LanguageImmutableText.hpp"
#include "tests/support/LiveGameState.hpp"

namespace {

using Engine::SystemLanguage;

// Appears nowhere in the table, so a label that still shows it was left untouched.
constexpr const char* Authored = "authored text";

// The game state with its language table and a live progress speaking `language`, published the way
// the gameplay scene publishes them; both end with the test's Runtime.
class LocalisationLabels : public ::testing::Test {
protected:
    void SetUp() override {
        // "[EL]" marks a line break inside an entry, and the last row has no French cell, which
        // gives the failing look-up.
        table.languageCSV =
            "Key,English,French\n"
            "Two lines,First[EL]Second,Premier[EL]Second\n"
            "English only,Hello\n";
        table.RefreshDatabase();
        gameState.languageSettings = &table;
        TestSupport::PublishMatchState(gameState);
        auto progress = std::make_shared<SensibleData>();
        // Speak writes the language through General, so it has to exist before a test chooses one.
        progress->SetGeneral(std::make_shared<SensibleDataGeneral>());
        TestSupport::SetLiveProgress(progress);
    }

    static void Speak(SystemLanguage language) {
        SensibleDataBaseClass::instanceData()->General()->systemLanguage = language;
    }

    template <class T>
    Engine::TextLabel& MakeLabel(const std::string& key) {
        Engine::GameObject& object = Engine::GameObject::Create(key);
        Engine::TextLabel& label = object.AddComponent<Engine::TextLabel>();
        label.SetText(Authored);
        T& localised = object.AddComponent<T>();
        // The fields are filled after the component was added, which is early enough because it
        // reads them on the next frame.
        localised.value = &label;
        localised.languageValue = key;
        return label;
    }

    Engine::LogCapture log;
    LanguageSettings table;
    SensibleDataOnClientSettings gameState;
    // Last: the labels go before the table and the state they read.
    Engine::Runtime runtime;
};

// Lets a table row name the component, which is a template argument and has to be chosen in code.
enum class Kind { Text, EnvText, Image };

TEST_F(LocalisationLabels, FirstFrameShowsTheSavedLanguagesText) {
    const struct {
        Kind kind;
        const char* key;
        SystemLanguage language;
        const char* shown;
    } cases[] = {
        {Kind::Text, "Two lines", SystemLanguage::English, "First\nSecond"},
        {Kind::Text, "Two lines", SystemLanguage::French, "Premier\nSecond"},
        {Kind::EnvText, "Two lines", SystemLanguage::French, "Premier\nSecond"},
        {Kind::Image, "Two lines", SystemLanguage::English, "First[EL]Second"},
        {Kind::Image, "English only", SystemLanguage::English, "Hello"},
    };
    // Each row adds a label beside the earlier ones. The text kinds turn "[EL]" into a line break,
    // while the image kind shows the entry as it stands.
    for (const auto& c : cases) {
        Speak(c.language);
        Engine::TextLabel& label = c.kind == Kind::Text      ? MakeLabel<LanguageImmutableText>(c.key)
                                   : c.kind == Kind::EnvText ? MakeLabel<LanguageEnvImmutableText>(c.key)
                                                             : MakeLabel<LanguageImmutableImage>(c.key);
        EXPECT_EQ(label.text(), Authored) << "nothing before the first frame";
        runtime.Step();
        EXPECT_EQ(label.text(), c.shown) << c.key << " in " << Engine::ToString(c.language);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(LocalisationLabels, FailedLookUpLogsKeyAndLanguageAndKeepsTheAuthoredText) {
    // Two ways to fail: a known key without a text in that language, and a key without a row.
    const struct {
        const char* key;
        SystemLanguage language;
    } cases[] = {
        {"English only", SystemLanguage::French},
        {"Never authored", SystemLanguage::English},
    };
    for (const auto& c : cases) {
        log.Clear();
        Speak(c.language);
        Engine::TextLabel& label = MakeLabel<LanguageImmutableText>(c.key);
        runtime.Step();
        EXPECT_EQ(label.text(), Authored) << c.key;
        // The label of the previous case is still alive and is stepped again, so a count of one
        // also shows that a failed look-up is not repeated.
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u) << c.key;
        const std::string& message = log.Entries().back().message;
        EXPECT_NE(message.find(std::string("'") + c.key + "'"), std::string::npos) << message;
        EXPECT_NE(message.find(Engine::ToString(c.language)), std::string::npos) << message;
    }
}

TEST_F(LocalisationLabels, TextIsSetOnceAndALaterLanguageChangeDoesNotShow) {
    Speak(SystemLanguage::English);
    Engine::TextLabel& label = MakeLabel<LanguageImmutableText>("Two lines");
    runtime.Step();
    Speak(SystemLanguage::French);
    // Three more frames give the component the chance to react to the new language, which it must
    // not take.
    runtime.StepFrames(3);
    EXPECT_EQ(label.text(), "First\nSecond");
}

TEST_F(LocalisationLabels, MissingTableOrProgressIsReportedNotFatal) {
    gameState.languageSettings = nullptr;
    Engine::TextLabel& withoutTable = MakeLabel<LanguageImmutableImage>("Two lines");
    runtime.Step();
    EXPECT_EQ(withoutTable.text(), Authored);

    // The table is put back before the progress is removed, so the second error can only come from
    // the missing progress. One error for each label makes the two counted at the end.
    gameState.languageSettings = &table;
    TestSupport::SetLiveProgress(nullptr);
    Engine::TextLabel& withoutProgress = MakeLabel<LanguageImmutableText>("Two lines");
    runtime.Step();
    EXPECT_EQ(withoutProgress.text(), Authored);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
}

}  // namespace
