/*
 * Decides which hint of the first level shows, from the count of pillars reached. A level load
 * sets isActive and either adds the match listeners or removes them. From then on the match start
 * and each landing event pass the state's pillarReached to ApplyLandingRule, which fades hints in
 * and out through TutorialPart. The count is read and not kept here, so it has to be up to date
 * when those events arrive.
 */
#include "game/level/TutorialManager.hpp"

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/level/TutorialPart.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"

void TutorialManager::Awake() {
    ListenTo<&TutorialManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
}

void TutorialManager::OnDestroy() {
    StopListeningTo<&TutorialManager::AnswerToLevelLoad>(GameEvent::LevelLoad, this);
    StopListeningToTheMatch();
}

void TutorialManager::Start() {
    if (!isActive) {
        gameObject().SetActive(false);
    }
}

SensibleDataOnClientSettings& TutorialManager::State() {
    // A level load may come before this component's first frame.
    if (sensibleDataOnClientSettings == nullptr) {
        // Fetched on first use and kept, so later calls reuse the same pointer.
        sensibleDataOnClientSettings = GameplaySceneManager::sensibleDataOnClientSettings();
    }
    return *sensibleDataOnClientSettings;
}

void TutorialManager::AnswerToLevelLoad() {
    const SensibleDataGeneral& general = *SensibleDataBaseClass::instanceData()->General();
    isActive =
        general.currentGameType == GameType::Story && general.currentWorld == 0 && general.currentLevel == 0;
    gameObject().SetActive(isActive);
    if (!isActive) {
        StopListeningToTheMatch();
        return;
    }
    // A restart of the first level comes here with hints possibly still showing, so they are
    // cleared without a fade. The listeners may also be in place already, which ListenToTheMatch
    // allows for.
    FadeOutEveryHintAtOnce();
    ListenToTheMatch();
}

void TutorialManager::AnswerToMatchStarted() {
    FadeOutEveryHintAtOnce();
    ApplyLandingRule(State().pillarReached);
}

void TutorialManager::AnswerToPillarReached() {
    ApplyLandingRule(State().pillarReached);
}

void TutorialManager::AnswerToMatchCompleted() {
    // Calling back() on an empty vector is undefined, so a manager without hints does nothing
    // here.
    if (!tutorialPartCollection.empty()) {
        tutorialPartCollection.back()->FadeOut(false);
    }
}

void TutorialManager::AnswerToMatchExit() {
    if (!isActive) {
        return;
    }
    StopListeningToTheMatch();
    isActive = false;
    gameObject().SetActive(false);
}

void TutorialManager::ApplyLandingRule(int pillarReached) {
    for (TutorialPart* part : tutorialPartCollection) {
        // The count has to match exactly: a hint with trigger 3 stays hidden if the rule is never
        // run at 3. When several hints share a trigger, only the first in the list reacts.
        if (part->pillarReachedFadeInTrigger == pillarReached) {
            PlaceBesideItsPillar(*part);
            part->FadeIn(false);
            break;
        }
    }
    // A search of its own lets one count swap two hints: if the first fades out at 2 and the
    // second fades in at 2, both happen on that landing. A hint with equal triggers is faded in
    // and then straight out again.
    for (TutorialPart* part : tutorialPartCollection) {
        if (part->pillarReachedFadeOutTrigger == pillarReached) {
            part->FadeOut(false);
            break;
        }
    }
}

void TutorialManager::FadeOutEveryHintAtOnce() {
    for (TutorialPart* part : tutorialPartCollection) {
        part->FadeOut(true);
    }
}

void TutorialManager::PlaceBesideItsPillar(TutorialPart& part) {
    const SensibleDataOnClientSettings& state = State();
    const auto& pillars = state.currentPillarCollection;
    const auto index = static_cast<std::size_t>(part.pillarIndex);
    // The null test has to come before the list is used. The list holds indices from firstIndex()
    // up to size() - 1: with 3 and 10, pillar 2 is refused and pillars 3 to 9 are accepted.
    if (part.pillarIndex < 0 || !pillars || index < pillars->firstIndex() || index >= pillars->size()) {
        Engine::Log::Warning("The hint '" + part.gameObject().name() +
                             "' stays where it was: the course holds no pillar " +
                             std::to_string(part.pillarIndex) + ".\n");
        return;
    }
    const PillarLevelSaveData& pillar = pillars->at(index);
    // The front face lies towards negative z, half the pillar's depth from its middle: an
    // xzDimension of 4 gives z -2.
    part.transform().SetLocalPosition(
        {state.GetPillarPosition(part.pillarIndex), pillar.Top(), -0.5f * pillar.xzDimension});
}

void TutorialManager::ListenToTheMatch() {
    // Repeated loads of the first level reach this point, and a second set of listeners would run
    // every handler twice per event.
    if (listeningToMatch_) {
        return;
    }
    ListenTo<&TutorialManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    ListenTo<&TutorialManager::AnswerToPillarReached>(GameEvent::NormalLanding2, this);
    ListenTo<&TutorialManager::AnswerToPillarReached>(GameEvent::PerfectLanding2, this);
    ListenTo<&TutorialManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    ListenTo<&TutorialManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
    listeningToMatch_ = true;
}

void TutorialManager::StopListeningToTheMatch() {
    if (!listeningToMatch_) {
        return;
    }
    // This list has to mirror the one in ListenToTheMatch; an event added there and not here would
    // keep its listener after the match.
    StopListeningTo<&TutorialManager::AnswerToMatchStarted>(GameEvent::MatchStarted, this);
    StopListeningTo<&TutorialManager::AnswerToPillarReached>(GameEvent::NormalLanding2, this);
    StopListeningTo<&TutorialManager::AnswerToPillarReached>(GameEvent::PerfectLanding2, this);
    StopListeningTo<&TutorialManager::AnswerToMatchCompleted>(GameEvent::MatchCompleted, this);
    StopListeningTo<&TutorialManager::AnswerToMatchExit>(GameEvent::MatchExit, this);
    listeningToMatch_ = false;
}
