#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/routines/CoroutineHandle.hpp"
#include "engine/routines/Routine.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/ui/UiSprite.hpp"
#include "game/match/PendingRewards.hpp"
#include "game/screens/CollectibleEndLevelData.hpp"
#include "game/screens/TextKeys.hpp"

namespace Engine {
class CanvasGroup;
class TextLabel;
}  // namespace Engine
class LevelEndStoryScoreSettings;

// The Story result of the level end. On "Match Completed" (Story only) it raises the level's coin
// record, counts the match and prepares a sequence that shows the coins already in the record at
// once and fades in the newly earned ones, each paying its bonus to the saved coins as it appears;
// "Level End View Opened" plays the sequence after the authored delay and, when it has ended,
// sends "Level End Animation Ended". While the sequence holds unpaid bonuses they are pending
// rewards: leaving the game during the animation pays them before the save.
class LevelEndStoryResultUiManager : public Engine::Component, public PendingRewards::Holder {
public:
    // Authored.
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::TextLabel* levelCompletedValue = nullptr;
    std::vector<CollectibleEndLevelData> collectibleEndLevelDataCollection;
    const LevelEndStoryScoreSettings* scoreSettings = nullptr;
    std::string completetTextLanguageName = TextKeys::Completed;
    std::string levelTextLanguageName = TextKeys::Level;
    // The coin pictures (the game state's two, as pieces of the UI atlas).
    Engine::UiSprite collectibleTakenSprite;
    Engine::UiSprite collectibleNotTakenSprite;

    Engine::Sequence endLevelSequence;

    // Runs the rest of the sequence at once, its bonus callbacks included.
    bool SettlePendingRewards() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AnswerToMatchCompleted();
    void AnswerToLevelEndViewOpened();
    void SetLevelLine();
    void AppendEarnedSlot(std::size_t slot);
    void AppendIconFade(std::size_t slot);
    Engine::Routine ShowCo();

    Engine::CoroutineHandle showRoutine_;
};
