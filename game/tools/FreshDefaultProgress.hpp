#pragma once

#include <memory>

#include "game/model/SensibleDataCollections.hpp"
#include "game/model/SensibleDataGeneral.hpp"

class SensibleDataOnServerSettings;

// Gives the default progress fresh copies of its objects for as long as it lives, and puts the
// authored ones back when it ends. The save keeper makes the default objects the live progress
// itself, so without it a tool playing one match after another on content read once would start
// each match from what the matches before it left (their coins, their level records).
class FreshDefaultProgress {
public:
    explicit FreshDefaultProgress(SensibleDataOnServerSettings& defaults);
    ~FreshDefaultProgress();
    FreshDefaultProgress(const FreshDefaultProgress&) = delete;
    FreshDefaultProgress& operator=(const FreshDefaultProgress&) = delete;

    // The coins the progress starts with.
    int startingCoins() const { return startingCoins_; }

private:
    SensibleDataOnServerSettings& defaults_;
    std::shared_ptr<SensibleDataGeneral> general_;
    std::shared_ptr<CharacterFlagList> characters_;
    std::shared_ptr<WorldRecordList> worlds_;
    std::shared_ptr<ChallengeStatusMap> challenges_;
    std::shared_ptr<UserFeedbackMap> feedback_;
    int startingCoins_ = 0;
};
