/*
 * Reads the tutorial hints and checks them in two passes. While assets load, ReadTutorialSettings
 * fills one hint per array entry, and ReadHint refuses landing counts, pillar indices and contents
 * that do not fit together. CheckTutorialHints then tests what reaches beyond a single asset: how
 * many TutorialSettings there are, what kind of sprite each picture uses and whether the text
 * table knows each key. It has to run after loading, because it follows sprite pointers and looks
 * into the text table. The first problem found ends the pass it occurs in.
 */
#include "game/content/TutorialContentTypes.hpp"

#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentError.hpp"
#include "engine/render/Sprite.hpp"
#include "game/content/GameContent.hpp"
#include "game/model/LanguageSettings.hpp"
#include "game/model/TutorialSettings.hpp"

using Engine::AssetReader;

namespace {

// The course holds the pillar the bird stands on and the next one at every landing; pillars
// further on may not be laid out yet when a hint shows.
constexpr int pillarsAheadHeld = 1;

void ReadPicture(TutorialSettings::Picture& picture, const AssetReader& reader) {
    picture.sprite = reader.Reference<Engine::Sprite>("sprite");
    picture.size = reader.Vector2Value("size");
    // The negated comparisons refuse a NaN as well as 0 and negative sizes. Each side is tested by
    // itself, so 2 by 0 fails.
    if (!(picture.size.x > 0.0f) || !(picture.size.y > 0.0f)) {
        reader.Fail("size", "a picture needs a width and a height above 0");
    }
    picture.offset = reader.Vector3Value("offset");
    picture.eulerAngles = reader.Vector3Value("eulerAngles");
    picture.color = reader.ColorValue("color");
}

// The text key is only stored here; CheckTutorialHints looks it up later, when the table can be
// relied on to be filled.
void ReadText(TutorialSettings::Text& text, const AssetReader& reader) {
    text.textKey = reader.String("textKey");
    text.fontSize = reader.PositiveFloat("fontSize");
    text.offset = reader.Vector3Value("offset");
    text.pivot = reader.Vector2Value("pivot");
    text.color = reader.ColorValue("color");
    text.outlineColor = reader.ColorValue("outlineColor");
}

void ReadHint(TutorialSettings::Hint& hint, const AssetReader& reader) {
    hint.name = reader.String("name");
    hint.pillarReachedFadeInTrigger =
        reader.IntAtLeast("pillarReachedFadeInTrigger", 0, "a landing count cannot be negative");
    hint.fadeInTime = reader.NonNegativeFloat("fadeInTime");
    hint.pillarReachedFadeOutTrigger =
        reader.IntAtLeast("pillarReachedFadeOutTrigger", 0, "a landing count cannot be negative");
    // The counts must differ: fading in at 2 and out at 3 passes, in at 2 and out at 2 does not.
    if (hint.pillarReachedFadeOutTrigger <= hint.pillarReachedFadeInTrigger) {
        reader.Fail("pillarReachedFadeOutTrigger",
                    "a hint fades out after it fades in: expected a landing count above " +
                        std::to_string(hint.pillarReachedFadeInTrigger));
    }
    hint.fadeOutTime = reader.NonNegativeFloat("fadeOutTime");
    hint.pillarIndex = reader.Int("pillarIndex");
    // Below the fade-out count, so the next index cannot overflow.
    const int first = hint.pillarReachedFadeInTrigger;
    // With a fade-in count of 4 the index may be 4 or 5; 3 and 6 are both refused.
    if (hint.pillarIndex < first || hint.pillarIndex > first + pillarsAheadHeld) {
        reader.Fail("pillarIndex",
                    "a hint stands beside the pillar the bird stands on when it shows or the "
                    "next one: expected " +
                        std::to_string(first) + " or " + std::to_string(first + pillarsAheadHeld));
    }
    // The picture is made in place and filled through the returned reference. That reference is
    // used only during this call, so it does not matter that a later emplace_back may move the
    // pictures.
    for (const AssetReader& element : reader.Array("pictures")) {
        ReadPicture(hint.pictures.emplace_back(), element);
    }
    for (const AssetReader& element : reader.Array("texts")) {
        ReadText(hint.texts.emplace_back(), element);
    }
    // Either list alone is enough. When both are empty the failure is raised on the pictures key.
    if (hint.pictures.empty() && hint.texts.empty()) {
        reader.Fail("pictures", "a hint shows at least one picture or text");
    }
}

void ReadTutorialSettings(TutorialSettings& settings, const AssetReader& reader) {
    // Hints already in the settings are dropped, so the collection matches the array entry for
    // entry and the indices in later errors fit the file.
    settings.tutorialPartCollection.clear();
    for (const AssetReader& element : reader.Array("tutorialPartCollection")) {
        ReadHint(settings.tutorialPartCollection.emplace_back(), element);
    }
}

// The pointer is relative to the settings; their own place in the file is put in front of it.
[[noreturn]] void Reject(const TutorialSettings& settings, const std::string& pointer,
                         const std::string& problem) {
    throw Engine::ContentError(settings.sourceFile(), settings.sourcePointer() + pointer, problem);
}

}  // namespace

void RegisterTutorialContentTypes(Engine::AssetDatabase& database) {
    database.RegisterType<TutorialSettings>("TutorialSettings", ReadTutorialSettings);
}

void CheckTutorialHints(const GameContent& content) {
    const std::vector<TutorialSettings*> all = content.database().All<TutorialSettings>();
    // None and two both fail. The error names the content root, as no single file is to blame, and
    // front() below is valid only because of this test.
    if (all.size() != 1) {
        throw Engine::ContentError(
            content.database().root(), {},
            "expected exactly one asset of type TutorialSettings, found " + std::to_string(all.size()));
    }
    const TutorialSettings& settings = *all.front();
    const LanguageSettings& table = content.languageSettings();
    for (std::size_t h = 0; h < settings.tutorialPartCollection.size(); ++h) {
        const TutorialSettings::Hint& hint = settings.tutorialPartCollection[h];
        // The second text of the first hint is reported at
        // /tutorialPartCollection/0/texts/1/textKey.
        const std::string at = "/tutorialPartCollection/" + std::to_string(h);
        for (std::size_t p = 0; p < hint.pictures.size(); ++p) {
            const Engine::Sprite& sprite = *hint.pictures[p].sprite;
            // The opposite of the rule for screen pictures, which must be a piece of an atlas.
            if (sprite.hasPiece) {
                Reject(
                    settings, at + "/pictures/" + std::to_string(p) + "/sprite",
                    "'" + sprite.id() + "' is a piece of an atlas; a picture in the world is a whole file");
            }
        }
        for (std::size_t t = 0; t < hint.texts.size(); ++t) {
            const std::string& key = hint.texts[t].textKey;
            // One language without the key is enough to reject the hint.
            for (const Engine::SystemLanguage language : LanguageSettings::Languages) {
                if (!table.textDatabase.ContainsKey(key, language)) {
                    Reject(settings, at + "/texts/" + std::to_string(t) + "/textKey",
                           "the text table has no " + std::string(Engine::ToString(language)) +
                               " text for the key '" + key + "'");
                }
            }
        }
    }
}
