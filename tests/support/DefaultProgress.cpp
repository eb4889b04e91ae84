/*
 * Builds default progress by hand and turns such defaults into separate live progress.
 * DefaultProgress fills in each part, and CopyOfProgress puts every part it finds into a newly
 * made object. Both make their world records through World, so a record is always new and never
 * shared between the defaults and a copy.
 */
#include "tests/support/DefaultProgress.hpp"

#include <utility>

#include "game/model/SensibleDataWorld.hpp"

namespace TestSupport {

std::shared_ptr<SensibleDataWorld> World(bool bought, LevelRecordList levels) {
    auto world = std::make_shared<SensibleDataWorld>();
    world->SetBought(bought);
    world->SetLevelCollection(std::make_shared<LevelRecordList>(std::move(levels)));
    return world;
}

std::unique_ptr<SensibleDataOnServerSettings> DefaultProgress(int worlds) {
    auto defaults = std::make_unique<SensibleDataOnServerSettings>();
    defaults->offline = true;
    defaults->general = std::make_shared<SensibleDataGeneral>();
    defaults->general->currentVersion = 1;
    defaults->general->systemLanguage = Engine::SystemLanguage::English;
    defaults->general->currentCoins = 100;
    defaults->characterCollection =
        std::make_shared<CharacterFlagList>(CharacterFlagList{true, false, false});
    defaults->worldCollection = std::make_shared<WorldRecordList>();
    // With 13 worlds, index 0 is bought and 1 to 12 are not. A count of zero gives an empty list,
    // which differs from an unset one: CopyOfProgress copies the first and skips the second.
    for (int index = 0; index < worlds; ++index) {
        defaults->worldCollection->push_back(World(index == 0, LevelRecordList(8, 0)));
    }
    defaults->challengeCollection = std::make_shared<ChallengeStatusMap>();
    // The loop casts each number up to PlayXLevels to a challenge, so it relies on that being the
    // last enumerator and on there being no gaps. One added after it would get no entry here.
    for (int type = 0; type <= static_cast<int>(ChallengeType::PlayXLevels); ++type) {
        (*defaults->challengeCollection)[static_cast<ChallengeType>(type)] = false;
    }
    defaults->userFeedbackCollection =
        std::make_shared<UserFeedbackMap>(UserFeedbackMap{{UserFeedbackType::Music, true},
                                                          {UserFeedbackType::SoundEffect, true},
                                                          {UserFeedbackType::Vibration, true}});
    return defaults;
}

std::shared_ptr<SensibleData> CopyOfProgress(const SensibleDataOnServerSettings& defaults) {
    auto progress = std::make_shared<SensibleData>();
    if (defaults.general) {
        progress->SetGeneral(std::make_shared<SensibleDataGeneral>(*defaults.general));
    }
    if (defaults.characterCollection) {
        progress->SetCharacterCollection(std::make_shared<CharacterFlagList>(*defaults.characterCollection));
    }
    if (defaults.worldCollection) {
        auto worlds = std::make_shared<WorldRecordList>();
        // Copying the list itself would copy just the shared pointers, and buying a world in play
        // would then change the defaults. Each entry must be non-null, as it is read without a
        // check.
        for (const auto& world : *defaults.worldCollection) {
            const auto& levels = world->LevelCollection();
            // A world without a level list gets an empty one in the copy, so unlike the
            // collections around it this part doesn't stay unset.
            worlds->push_back(World(world->Bought(), levels ? *levels : LevelRecordList()));
        }
        progress->SetWorldCollection(std::move(worlds));
    }
    if (defaults.challengeCollection) {
        progress->SetChallengeCollection(std::make_shared<ChallengeStatusMap>(*defaults.challengeCollection));
    }
    if (defaults.userFeedbackCollection) {
        progress->SetUserFeedbackCollection(
            std::make_shared<UserFeedbackMap>(*defaults.userFeedbackCollection));
    }
    return progress;
}

}  // namespace TestSupport
