/*
 * Boots a seeded game session to the gameplay scene before each test and gathers the match screen
 * managers found on the Gameplay UI object. Tests change the saved progress through General and
 * the running match through State, step frames, and read the outcome from elements looked up by
 * name. Those lookups start at Gameplay UI, so they work only once SetUp has reached the gameplay
 * scene, and objects outside that tree are never found.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/screens/CoinCounterUiManager.hpp"
#include "game/screens/CoinFeedbackPopupManager.hpp"
#include "game/screens/DoubleCoinsButtonManager.hpp"
#include "game/screens/GameoverReviveUiManager.hpp"
#include "game/screens/GameoverStandardUiManager.hpp"
#include "game/screens/GameplayUiBinding.hpp"
#include "game/screens/LastEndlessScorePopupManager.hpp"
#include "game/screens/LevelEndEndlessButtonUiManager.hpp"
#include "game/screens/LevelEndEndlessResultUiManager.hpp"
#include "game/screens/LevelEndStoryButtonUiManager.hpp"
#include "game/screens/LevelEndStoryResultUiManager.hpp"
#include "game/screens/MatchEndlessUiManager.hpp"
#include "game/screens/MatchStoryUiManager.hpp"
#include "game/screens/PerfectLandingPopupManager.hpp"
#include "game/screens/PolicyAndAdsPopupManager.hpp"
#include "game/screens/ReviveAcceptButtonManager.hpp"
#include "game/screens/ReviveRefuseButtonManager.hpp"
#include "game/tools/GameHarness.hpp"

// The real game booted headless, its match screens on the authored views.
class MatchScreensFixture : public ::testing::Test {
protected:
    // Declared ahead of the game so that it is built first and destroyed last, which lets it
    // capture the log of the session's start and end as well.
    Engine::LogCapture quiet;
    // Options is static because it runs while the fixture's members are still being built.
    GameHarness game{Options()};
    // Plain pointers to components that belong to the scene; they are good only while the Gameplay
    // UI object lives.
    GameplayUiBinding::MatchScreens screens;
    GameplayUiBinding::Pictures pictures;

    static SessionOptions Options() {
        SessionOptions options;
        // A fixed seed keeps the session's random choices the same from run to run.
        options.seed = 11;
        return options;
    }

    void SetUp() override {
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests may rely on a
        // booted scene.
        ASSERT_TRUE(game.BootToGameplay());
        Engine::GameObject& root = *Engine::GameObject::Find("Gameplay UI");
        screens.storyResult = root.GetComponent<LevelEndStoryResultUiManager>();
        screens.endlessResult = root.GetComponent<LevelEndEndlessResultUiManager>();
        screens.storyButtons = root.GetComponent<LevelEndStoryButtonUiManager>();
        screens.endlessButtons = root.GetComponent<LevelEndEndlessButtonUiManager>();
        screens.doubleCoins = root.GetComponent<DoubleCoinsButtonManager>();
        screens.reviveView = root.GetComponent<GameoverReviveUiManager>();
        screens.standardView = root.GetComponent<GameoverStandardUiManager>();
        screens.reviveAccept = root.GetComponent<ReviveAcceptButtonManager>();
        screens.reviveRefuse = root.GetComponent<ReviveRefuseButtonManager>();
        screens.storyHud = root.GetComponent<MatchStoryUiManager>();
        screens.endlessHud = root.GetComponent<MatchEndlessUiManager>();
        screens.coinCounter = root.GetComponent<CoinCounterUiManager>();
        screens.coinPopup = root.GetComponent<CoinFeedbackPopupManager>();
        screens.perfectPopup = root.GetComponent<PerfectLandingPopupManager>();
        screens.scorePopup = root.GetComponent<LastEndlessScorePopupManager>();
        screens.policyPopup = root.GetComponent<PolicyAndAdsPopupManager>();
        ASSERT_NE(screens.storyResult, nullptr) << "the gameplay scene has no match screens";
        // Taken from the same content settings as the game uses, so a test compares a screen with
        // the picture really configured for it.
        pictures = GameplayUiBinding::Pictures::Of(game.session().content().matchScreensSettings());
        game.Step();
    }

    // Whether the image named shows that picture.
    static bool Shows(const std::string& image, const Engine::UiSprite& picture) {
        // Pictures can be pieces of one texture, so the texture alone does not tell them apart and
        // the piece's rectangle is compared too. Exact equality of the floats works as both sides
        // come from the same settings.
        const Engine::UiSprite& shown = Image(image).sprite;
        return shown.texture == picture.texture && shown.uv.x == picture.uv.x && shown.uv.y == picture.uv.y &&
               shown.uv.width == picture.uv.width && shown.uv.height == picture.uv.height;
    }

    // Looked up again on each call instead of being kept, so a test gets the record that the
    // progress holds at that moment.
    SensibleDataGeneral& General() { return *game.progress().General(); }
    SensibleDataOnClientSettings& State() { return game.state(); }

    // Seconds of game time, in frames.
    void Wait(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Searches beneath the object called under, or the whole Gameplay UI if that is empty. The
    // second argument is needed for names that occur in several views, such as RestartButton. The
    // scope itself has to exist.
    static Engine::GameObject& Named(const std::string& name, const std::string& under = {}) {
        Engine::GameObject* scope = under.empty() ? Engine::GameObject::Find("Gameplay UI") : Find(under);
        Engine::GameObject* found = FindIn(*scope, name);
        if (found == nullptr) {
            // Throwing names the missing element in the test report, where a null reference would
            // just crash.
            throw std::runtime_error("no " + name);
        }
        return *found;
    }
    static Engine::GameObject* Find(const std::string& name) {
        return FindIn(*Engine::GameObject::Find("Gameplay UI"), name);
    }
    // Goes depth first in child order and tests a child before its descendants, so the first match
    // in that order wins. The starting object is not compared with the name. A missing name gives
    // null.
    static Engine::GameObject* FindIn(Engine::GameObject& under, const std::string& name) {
        for (std::size_t i = 0; i < under.transform().childCount(); ++i) {
            Engine::GameObject& child = under.transform().GetChild(i).gameObject();
            if (child.name() == name) {
                return &child;
            }
            if (Engine::GameObject* found = FindIn(child, name)) {
                return found;
            }
        }
        return nullptr;
    }
    // The named object must carry a TextLabel, since the component is used without a check; Alpha
    // and Image below ask the same for theirs.
    static std::string Text(const std::string& name, const std::string& under = {}) {
        return Named(name, under).GetComponent<Engine::TextLabel>()->text();
    }
    static float Alpha(const std::string& name) {
        return Named(name).GetComponent<Engine::CanvasGroup>()->alpha();
    }
    static Engine::UiImage& Image(const std::string& name) {
        return *Named(name).GetComponent<Engine::UiImage>();
    }

    // Names sent after the first from ones. A from beyond the end is cut down to the size and
    // gives an empty list.
    std::vector<std::string> EventsSince(std::size_t from) const {
        const std::vector<std::string> all = game.events().Names();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    static std::size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
};
