#pragma once

#include <memory>

#include "engine/assets/Asset.hpp"
#include "game/model/SensibleDataCollections.hpp"
#include "game/model/SensibleDataGeneral.hpp"
#include "game/model/SensibleDataWorld.hpp"

// The default progress of a new player (authored). The save keeper makes these very objects the
// live progress, and points them at the loaded ones once the save file is read.
class SensibleDataOnServerSettings : public Engine::Asset {
public:
    // Copied into SensibleDataBaseClass::OfflineMode() at start.
    bool offline = false;
    std::shared_ptr<SensibleDataGeneral> general;
    std::shared_ptr<CharacterFlagList> characterCollection;
    std::shared_ptr<WorldRecordList> worldCollection;
    std::shared_ptr<ChallengeStatusMap> challengeCollection;
    std::shared_ptr<UserFeedbackMap> userFeedbackCollection;
};
