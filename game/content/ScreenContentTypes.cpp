/*
 * Reads the settings of the story score, the endless score and the match screens, and later checks
 * the pictures the last of these refers to. The work has two stages: the registered readers fill
 * the settings while assets load, then CheckScreenPictures looks into the sprites once they have
 * all been read. Failures in the first stage are raised through the reader. In the second no
 * reader is at hand, so a ContentError is thrown with a field path put together from a table of
 * names.
 */
#include "game/content/ScreenContentTypes.hpp"

#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentError.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "engine/render/Sprite.hpp"
#include "game/model/LevelEndEndlessScoreSettings.hpp"
#include "game/model/LevelEndStoryScoreSettings.hpp"
#include "game/model/MatchScreensSettings.hpp"

using Engine::AssetReader;

namespace {

// A Story level holds at most three golden coins, each with its slot and its bonus.
constexpr std::size_t coinSlots = 3;

// The bonuses keep the order of the file, and their number must match coinSlots exactly.
void ReadStoryScoreSettings(LevelEndStoryScoreSettings& settings, const AssetReader& reader) {
    settings.animationDelay = reader.NonNegativeFloat("animationDelay");
    settings.collectibleEffectTime = reader.NonNegativeFloat("collectibleEffectTime");
    settings.bonusValueEffectTime = reader.NonNegativeFloat("bonusValueEffectTime");
    // Bonuses already held would count towards the size test below: three old ones plus three read
    // would make 6 and fail.
    settings.coinsToGiveForCollectibleCollection.clear();
    for (const AssetReader& bonus : reader.Array("coinsToGiveForCollectibleCollection")) {
        const int coins = bonus.AsInt();
        // A bonus of 0 is allowed. The reader stands for the array entry itself, so the failure is
        // given an empty key.
        if (coins < 0) {
            bonus.Fail({}, "a coin bonus cannot be negative");
        }
        settings.coinsToGiveForCollectibleCollection.push_back(coins);
    }
    // Counting after the loop catches both a short list of 2 and a long one of 4. The message
    // spells the number out, so it has to change together with coinSlots.
    if (settings.coinsToGiveForCollectibleCollection.size() != coinSlots) {
        reader.Fail("coinsToGiveForCollectibleCollection",
                    "one bonus per golden coin of a level: expected 3");
    }
}

void ReadEndlessScoreSettings(LevelEndEndlessScoreSettings& settings, const AssetReader& reader) {
    settings.animationDelay = reader.NonNegativeFloat("animationDelay");
    settings.scoreCoinMultiplier = reader.NonNegativeFloat("scoreCoinMultiplier");
    settings.bonusValueEffectTime = reader.NonNegativeFloat("bonusValueEffectTime");
}

void ReadMatchScreensSettings(MatchScreensSettings& settings, const AssetReader& reader) {
    settings.collectibleTakenScrambleTime = reader.NonNegativeFloat("collectibleTakenScrambleTime");
    settings.perfectLandingScrambleTime = reader.NonNegativeFloat("perfectLandingScrambleTime");
    settings.levelUnlockedScrambleTime = reader.NonNegativeFloat("levelUnlockedScrambleTime");
    settings.characterUnlockedScrambleTime = reader.NonNegativeFloat("characterUnlockedScrambleTime");
    settings.endLevelScrambleTime = reader.NonNegativeFloat("endLevelScrambleTime");
    settings.freeCoinScrambleTime = reader.NonNegativeFloat("freeCoinScrambleTime");
    settings.coinFeedbackPopupTime = reader.NonNegativeFloat("coinFeedbackPopupTime");
    settings.perfectLandingPopupTime = reader.NonNegativeFloat("perfectLandingPopupTime");
    settings.lastEndlessScorePopupTime = reader.NonNegativeFloat("lastEndlessScorePopupTime");
    settings.policyLinkUrl = reader.String("policyLinkUrl");
    // An empty result means the address can be opened; otherwise it holds the reason that ends the
    // message. Testing here makes a bad address fail while content loads and not when the link is
    // pressed.
    if (const auto problem = Engine::UrlOpener::Problem(settings.policyLinkUrl, reader.contentRoot())) {
        reader.Fail("policyLinkUrl", "'" + settings.policyLinkUrl + "' cannot be opened: " + *problem);
    }
    // These calls only bind the sprites. Whether each is a piece of an atlas cannot be asked yet
    // and is left to CheckScreenPictures.
    settings.collectibleTakenSprite = reader.Reference<Engine::Sprite>("collectibleTakenSprite");
    settings.collectibleNotTakenSprite = reader.Reference<Engine::Sprite>("collectibleNotTakenSprite");
    settings.levelReachedSprite = reader.Reference<Engine::Sprite>("levelReachedSprite");
    settings.levelNotReachedSprite = reader.Reference<Engine::Sprite>("levelNotReachedSprite");
    settings.perfectLandingEnglishSprite = reader.Reference<Engine::Sprite>("perfectLandingEnglishSprite");
    settings.perfectLandingFrenchSprite = reader.Reference<Engine::Sprite>("perfectLandingFrenchSprite");
}

}  // namespace

void RegisterScreenContentTypes(Engine::AssetDatabase& database) {
    database.RegisterType<LevelEndStoryScoreSettings>("LevelEndStoryScoreSettings", ReadStoryScoreSettings);
    database.RegisterType<LevelEndEndlessScoreSettings>("LevelEndEndlessScoreSettings",
                                                        ReadEndlessScoreSettings);
    database.RegisterType<MatchScreensSettings>("MatchScreensSettings", ReadMatchScreensSettings);
}

void CheckScreenPictures(const MatchScreensSettings& settings) {
    // The names repeat the keys read in ReadMatchScreensSettings, as they become the path in the
    // error. A new picture needs a row here as well as a line there, or it goes unchecked.
    const std::pair<const char*, const Engine::Sprite*> pictures[] = {
        {"collectibleTakenSprite", settings.collectibleTakenSprite},
        {"collectibleNotTakenSprite", settings.collectibleNotTakenSprite},
        {"levelReachedSprite", settings.levelReachedSprite},
        {"levelNotReachedSprite", settings.levelNotReachedSprite},
        {"perfectLandingEnglishSprite", settings.perfectLandingEnglishSprite},
        {"perfectLandingFrenchSprite", settings.perfectLandingFrenchSprite},
    };
    for (const auto& [field, sprite] : pictures) {
        // A null sprite is passed over, and the first picture without a piece ends the check by
        // throwing.
        if (sprite != nullptr && !sprite->hasPiece) {
            throw Engine::ContentError(settings.sourceFile(), std::string("/") + field,
                                       "'" + sprite->id() + "' is not a piece of an atlas (it has no rect)");
        }
    }
}
