/*
 * Builds a small tutorial by hand and drives it with bus events, so that tests control every
 * landing without playing a course. Build() makes the progress and state live, lays out the
 * pillars and creates the hints; it has to come first, and once per scene, since it appends to the
 * hint list. Load(), LoadFirstLevelAndStart() and Land() then change the saved level or the
 * landing count and send the matching event. Shown() and ListenerCounts() read back what the
 * tutorial did.
 */
#pragma once

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/ScreenLabel.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/level/TutorialManager.hpp"
#include "game/level/TutorialPart.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "tests/support/DefaultProgress.hpp"
#include "tests/support/LiveGameState.hpp"

namespace TutorialTest {

// The first two are landing counts, where 0 is the match start. The pillar is an index into the
// course from 0 to 7; a higher one names a pillar that the course lacks.
struct Hint {
    int fadeIn;
    int fadeOut;
    int pillar;
};

// The events whose listeners ListenerCounts() reports, in this order. An event the tutorial newly
// listens to during a match belongs here, or a handler left behind would go unnoticed.
inline constexpr GameEvent matchEvents[] = {GameEvent::MatchStarted, GameEvent::NormalLanding2,
                                            GameEvent::PerfectLanding2, GameEvent::MatchCompleted,
                                            GameEvent::MatchExit};
inline constexpr float fadeSeconds = 0.5f;
inline constexpr int framesPastAFade = 40;
// The tutorial's object stands on the course's plane.
inline constexpr float coursePlaneZ = 5.0f;

// A tutorial object built as the gameplay scene builds it, over a course of eight pillars 12 apart;
// the saved level and the landing count are the test's to set.
class TutorialTestScene {
public:
    void Build(const std::vector<Hint>& hints, bool firstFrame = true) {
        progress = &TestSupport::SetLiveProgressFrom(*defaults);
        TestSupport::PublishMatchState(state);
        // Both collections are optional and must be given a value before use. The offsets start
        // out empty, and a test adds one by pillar index when it wants a pillar moved.
        state.currentPillarCollection.emplace();
        state.currentPillarOffsetCollection.emplace();
        for (int i = 0; i < 8; ++i) {
            // Pillar 2, for example, stands at x 24 and y -4. The width of 8 puts its front edge 4
            // before its centre.
            state.currentPillarCollection->push_back(
                PillarLevelSaveData{nullptr, 12.0f * static_cast<float>(i),
                                    -5.0f + 0.5f * static_cast<float>(i), 8.0f, nullptr, nullptr});
        }
        // The root stays inactive while it is filled: as in a scene build, creation comes once the
        // authored values are in.
        root = &Engine::GameObject::Create("Tutorial");
        root->SetActive(false);
        root->transform().SetLocalPosition({0.0f, 0.0f, coursePlaneZ});
        manager = &root->AddComponent<TutorialManager>();
        // Hints are added in the order given, so the index in the list is also the digit that
        // Shown() prints.
        for (std::size_t i = 0; i < hints.size(); ++i) {
            Engine::GameObject& object =
                Engine::GameObject::Create("Hint " + std::to_string(i), &root->transform());
            TutorialPart& part = object.AddComponent<TutorialPart>();
            part.pillarReachedFadeInTrigger = hints[i].fadeIn;
            part.pillarReachedFadeOutTrigger = hints[i].fadeOut;
            part.pillarIndex = hints[i].pillar;
            part.fadeInTime = fadeSeconds;
            part.fadeOutTime = fadeSeconds;
            Engine::GameObject& picture = Engine::GameObject::Create("Picture", &object.transform());
            part.spriteRendererCollection.push_back(&picture.AddComponent<Engine::SpriteRenderer>());
            Engine::GameObject& text = Engine::GameObject::Create("Text", &object.transform());
            text.AddComponent<Engine::TextLabel>().SetText("hint");
            Engine::ScreenLabel& label = text.AddComponent<Engine::ScreenLabel>();
            label.anchoredInWorld = true;
            // Authored half transparent: fully shown is this alpha.
            label.color = {1.0f, 1.0f, 1.0f, 0.5f};
            part.textCollection.push_back(&label);
            manager->tutorialPartCollection.push_back(&part);
            parts.push_back(&part);
        }
        root->SetActive(true);
        // The first frame hides a tutorial that has no match yet. Tests of that very step pass
        // false and run the frame themselves.
        if (firstFrame) {
            runtime.Step();
        }
    }

    void Load(GameType type, int world, int level) {
        // The progress is written before the event goes out, because listeners decide by the saved
        // level. No frame is stepped, so a test can see what happens within the load itself.
        SensibleDataGeneral& general = *progress->General();
        general.currentGameType = type;
        general.currentWorld = world;
        general.currentLevel = level;
        SendGameEvent(GameEvent::LevelLoad);
    }
    void LoadFirstLevelAndStart() {
        Load(GameType::Story, 0, 0);
        // Reset before the start event, so that a hint with a fade-in count of 0 matches right
        // away.
        state.pillarReached = 0;
        SendGameEvent(GameEvent::MatchStarted);
        runtime.StepFrames(framesPastAFade);
    }
    void Land(bool perfect = false) {
        // Raised before the event, so handlers see a count that includes this landing. The frames
        // afterwards let its fades finish.
        ++state.pillarReached;
        SendGameEvent(perfect ? GameEvent::PerfectLanding2 : GameEvent::NormalLanding2);
        runtime.StepFrames(framesPastAFade);
    }

    // The hints shown (on an active object, at opacity 1), by index: "02" for the first and the third.
    std::string Shown() const {
        std::string shown;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Compares with exactly 1, so a hint in the middle of a fade counts as not shown.
            if (parts[i]->gameObject().activeInHierarchy() && parts[i]->opacity() == 1.0f) {
                shown += std::to_string(i);
            }
        }
        return shown;
    }

    static std::array<std::size_t, std::size(matchEvents)> ListenerCounts() {
        // Totals for the whole bus, which may include other listeners. Compare them with an
        // earlier snapshot and not with fixed numbers.
        std::array<std::size_t, std::size(matchEvents)> counts{};
        for (std::size_t i = 0; i < counts.size(); ++i) {
            counts[i] = Engine::UIEventBus::ListenerCount(ToBusName(matchEvents[i]));
        }
        return counts;
    }

    // Declared before the Runtime: the scene's objects point into them.
    SensibleDataOnClientSettings state;
    std::unique_ptr<SensibleDataOnServerSettings> defaults = TestSupport::DefaultProgress();
    Engine::Runtime runtime;
    // This pointer and those below are null or empty until Build() has run, and they own nothing.
    SensibleData* progress = nullptr;
    Engine::GameObject* root = nullptr;
    TutorialManager* manager = nullptr;
    std::vector<TutorialPart*> parts;
};

}  // namespace TutorialTest
