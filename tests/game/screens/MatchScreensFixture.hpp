#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/tools/GameHarness.hpp"
#include "tests/game/screens/MatchScreensTree.hpp"

// The real game booted headless, with the match screens attached to a UI tree built in code.
class MatchScreensFixture : public ::testing::Test {
protected:
    Engine::LogCapture quiet;
    GameHarness game{Options()};
    MatchScreensTree::Settings settings;
    GameplayUiBinding::MatchScreens screens;

    static SessionOptions Options() {
        SessionOptions options;
        options.seed = 11;
        return options;
    }

    void SetUp() override {
        ASSERT_TRUE(game.BootToGameplay());
        MatchScreensTree::Builder tree;
        tree.BuildAll();
        screens = GameplayUiBinding::AttachMatchScreens(tree.root(),
                                                        settings.Setup(game.session().contentFolder()));
        game.Step();
    }

    SensibleDataGeneral& General() { return *game.progress().General(); }
    SensibleDataOnClientSettings& State() { return game.state(); }

    // Seconds of game time, in frames.
    void Wait(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    static Engine::GameObject& Named(const std::string& name, const std::string& under = {}) {
        Engine::GameObject* scope = under.empty() ? Engine::GameObject::Find("Match UI") : Find(under);
        Engine::GameObject* found = FindIn(*scope, name);
        if (found == nullptr) {
            throw std::runtime_error("no " + name);
        }
        return *found;
    }
    static Engine::GameObject* Find(const std::string& name) {
        return FindIn(*Engine::GameObject::Find("Match UI"), name);
    }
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
    static std::string Text(const std::string& name, const std::string& under = {}) {
        return Named(name, under).GetComponent<Engine::TextLabel>()->text();
    }
    static float Alpha(const std::string& name) {
        return Named(name).GetComponent<Engine::CanvasGroup>()->alpha();
    }
    static Engine::UiImage& Image(const std::string& name) {
        return *Named(name).GetComponent<Engine::UiImage>();
    }

    std::vector<std::string> EventsSince(std::size_t from) const {
        const std::vector<std::string> all = game.events().Names();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    static std::size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
    }
};
