/*
 * Swaps the shared pointers inside the default settings for copies and holds the originals in
 * members until the destructor assigns them back. The settings are kept by reference, so they must
 * outlive this object.
 */
#include "game/tools/FreshDefaultProgress.hpp"

#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/model/SensibleDataWorld.hpp"

namespace {

template <class T>
std::shared_ptr<T> CopyOf(const std::shared_ptr<T>& original) {
    // A null pointer stays null. Only T itself is duplicated: what its shared_ptr members point to
    // would still be shared.
    return original ? std::make_shared<T>(*original) : nullptr;
}

// The world records and their level lists are objects of their own: copied one by one.
std::shared_ptr<WorldRecordList> CopyOfWorlds(const std::shared_ptr<WorldRecordList>& original) {
    if (!original) {
        return nullptr;
    }
    auto worlds = std::make_shared<WorldRecordList>();
    worlds->reserve(original->size());
    for (const std::shared_ptr<SensibleDataWorld>& world : *original) {
        std::shared_ptr<SensibleDataWorld> copy = CopyOf(world);
        if (copy) {
            copy->SetLevelCollection(CopyOf(world->LevelCollection()));
        }
        // A null world keeps its place as null, so positions in the copy match the original.
        worlds->push_back(std::move(copy));
    }
    return worlds;
}

}  // namespace

// The coin count is read through general_, so that member must stay declared before
// startingCoins_; without a general record it is 0.
FreshDefaultProgress::FreshDefaultProgress(SensibleDataOnServerSettings& defaults)
    : defaults_(defaults),
      general_(defaults.general),
      characters_(defaults.characterCollection),
      worlds_(defaults.worldCollection),
      challenges_(defaults.challengeCollection),
      feedback_(defaults.userFeedbackCollection),
      startingCoins_(general_ ? general_->currentCoins : 0) {
    defaults_.general = CopyOf(general_);
    defaults_.characterCollection = CopyOf(characters_);
    defaults_.worldCollection = CopyOfWorlds(worlds_);
    defaults_.challengeCollection = CopyOf(challenges_);
    defaults_.userFeedbackCollection = CopyOf(feedback_);
}

FreshDefaultProgress::~FreshDefaultProgress() {
    defaults_.general = general_;
    defaults_.characterCollection = characters_;
    defaults_.worldCollection = worlds_;
    defaults_.challengeCollection = challenges_;
    defaults_.userFeedbackCollection = feedback_;
}
