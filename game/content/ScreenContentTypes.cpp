#include "game/content/ScreenContentTypes.hpp"

#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/platform/UrlOpener.hpp"
#include "game/model/LevelEndEndlessScoreSettings.hpp"
#include "game/model/LevelEndStoryScoreSettings.hpp"
#include "game/model/MatchScreensSettings.hpp"

using Engine::AssetReader;

namespace {

// A Story level holds at most three golden coins, each with its slot and its bonus.
constexpr std::size_t coinSlots = 3;

void ReadStoryScoreSettings(LevelEndStoryScoreSettings& settings, const AssetReader& reader) {
    settings.animationDelay = reader.NonNegativeFloat("animationDelay");
    settings.collectibleEffectTime = reader.NonNegativeFloat("collectibleEffectTime");
    settings.bonusValueEffectTime = reader.NonNegativeFloat("bonusValueEffectTime");
    settings.coinsToGiveForCollectibleCollection.clear();
    for (const AssetReader& bonus : reader.Array("coinsToGiveForCollectibleCollection")) {
        const int coins = bonus.AsInt();
        if (coins < 0) {
            bonus.Fail({}, "a coin bonus cannot be negative");
        }
        settings.coinsToGiveForCollectibleCollection.push_back(coins);
    }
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
    if (const auto problem = Engine::UrlOpener::Problem(settings.policyLinkUrl, reader.contentRoot())) {
        reader.Fail("policyLinkUrl", "'" + settings.policyLinkUrl + "' cannot be opened: " + *problem);
    }
}

}  // namespace

void RegisterScreenContentTypes(Engine::AssetDatabase& database) {
    database.RegisterType<LevelEndStoryScoreSettings>("LevelEndStoryScoreSettings", ReadStoryScoreSettings);
    database.RegisterType<LevelEndEndlessScoreSettings>("LevelEndEndlessScoreSettings",
                                                        ReadEndlessScoreSettings);
    database.RegisterType<MatchScreensSettings>("MatchScreensSettings", ReadMatchScreensSettings);
}
