#pragma once

#include <vector>

#include "engine/core/Component.hpp"

class SensibleDataOnClientSettings;
class TutorialPart;

// The hints of the first level (Story, world 0, level 0). Its object holds the hints and is active
// only while a first-level match runs. It listens to "Level Load" for the whole scene, from
// creation; while a first-level match runs also to "Match Started", "Pillar Reached2", "Perfect
// Landing2", "Match Completed" and "Match Exit", added at the level load and removed at the exit —
// or at the next level load when that is not the first level's (the level end's next-level button
// and the restart load a level without leaving the match), so they are never held twice.
// A hint is put beside its pillar when it fades in: the course is drawn anew at every start.
class TutorialManager : public Engine::Component {
public:
    // Authored: the hints, in list order.
    std::vector<TutorialPart*> tutorialPartCollection;
    // The current match is the first level's.
    bool isActive = false;
    SensibleDataOnClientSettings* sensibleDataOnClientSettings = nullptr;

    void AnswerToLevelLoad();
    // Every hint out at once, then the landing rule at 0 landings.
    void AnswerToMatchStarted();
    // The landing rule at the game state's pillarReached: the first hint in list order whose
    // fade-in count it is fades in, then the first whose fade-out count it is fades out.
    void AnswerToPillarReached();
    // The last hint of the list fades out.
    void AnswerToMatchCompleted();
    void AnswerToMatchExit();

    bool listeningToMatch() const { return listeningToMatch_; }

protected:
    void Awake() override;
    // Hides the hints, unless a first-level load came before this first frame (a match started
    // straight from the command line).
    void Start() override;
    void OnDestroy() override;

private:
    SensibleDataOnClientSettings& State();
    void ApplyLandingRule(int pillarReached);
    void FadeOutEveryHintAtOnce();
    // Moves the hint to the middle of its pillar's top front edge. A pillar the course does not hold
    // is a warning; the hint then stays where it was.
    void PlaceBesideItsPillar(TutorialPart& part);
    void ListenToTheMatch();
    void StopListeningToTheMatch();

    bool listeningToMatch_ = false;
};
