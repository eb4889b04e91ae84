/*
 * Checks that attaching the match screens to an incomplete element tree throws an error naming the
 * element and the place searched. Each test builds a complete tree, spoils one element found by
 * FindIn and then attaches. One test hides the element by renaming it and also checks that no
 * manager was added to the root; the other puts an element of the same name but without an image
 * in its place.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Exceptions.hpp"
#include "engine/core/Runtime.hpp"
#include "game/screens/LevelEndStoryResultUiManager.hpp"
#include "game/screens/PolicyAndAdsPopupManager.hpp"
#include "tests/game/screens/MatchScreensTree.hpp"

namespace {

// An element is taken away from a complete tree: the attach names it and where it looked.
class Binding : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    Engine::Runtime runtime;
    MatchScreensTree::Settings settings;
};

// Searches depth first, looking at a child before its descendants and its later siblings. `under`
// itself is not compared, the first match wins when a name occurs twice, and null means that none
// was found.
Engine::GameObject* FindIn(Engine::GameObject& under, const std::string& name) {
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

TEST_P(Binding, AMissingElementIsNamedAndNothingIsAttached) {
    const auto [missing, where] = GetParam();
    MatchScreensTree::Builder tree;
    tree.BuildAll();
    // The assertion below stops the test if a listed name is no longer in the tree, before the
    // pointer is used.
    Engine::GameObject* element = FindIn(tree.root(), missing);
    ASSERT_NE(element, nullptr);
    // Renaming leaves the element, its children and its components in place, so only the search by
    // name can fail.
    element->SetName("Renamed");
    try {
        GameplayUiBinding::AttachMatchScreens(tree.root(), settings.Setup({}));
        FAIL() << "attached without " << missing;
    } catch (const Engine::InvalidOperationException& failure) {
        const std::string message = failure.what();
        EXPECT_NE(message.find(std::string("'") + missing + "' under '" + where + "' is missing"),
                  std::string::npos)
            << message;
    }
    // Holds for whichever element is missing, so every lookup has to succeed before the first
    // manager is added to the root.
    EXPECT_EQ(tree.root().GetComponent<LevelEndStoryResultUiManager>(), nullptr);
    EXPECT_EQ(tree.root().GetComponent<PolicyAndAdsPopupManager>(), nullptr);
}

// Each pair is the name taken away and the place the message must give, for example 'HudCoin 1'
// under 'MatchStoryHud'.
INSTANTIATE_TEST_SUITE_P(Elements, Binding,
                         ::testing::Values(std::pair{"LevelEndView", "Match UI"},
                                           std::pair{"CollectibleBonusValue 2", "CollectibleBonus 2"},
                                           std::pair{"DoubleCoinsMulti", "DoubleCoinsOffer"},
                                           std::pair{"ReviveRefuseButton", "GameoverReviveView"},
                                           std::pair{"HudCoin 1", "MatchStoryHud"},
                                           std::pair{"CoinValue", "CoinCounter"},
                                           std::pair{"PolicyRefuseButton", "PolicyPopup"}));

TEST(BindingParts, AnElementWithoutWhatItMustCarryIsRefused) {
    Engine::Runtime runtime;
    MatchScreensTree::Settings settings;
    MatchScreensTree::Builder tree;
    tree.BuildAll();
    Engine::GameObject* badge = FindIn(tree.root(), "ProgressBar");
    badge->SetName("Old bar");
    // With the old bar renamed, the search finds this label instead: right name and right parent,
    // but only text.
    tree.Label("ProgressBar", *FindIn(tree.root(), "MatchStoryHud"));
    EXPECT_THROW(
        {
            try {
                GameplayUiBinding::AttachMatchScreens(tree.root(), settings.Setup({}));
            } catch (const Engine::InvalidOperationException& failure) {
                EXPECT_NE(
                    std::string(failure.what()).find("'ProgressBar' under 'MatchStoryHud' has no image"),
                    std::string::npos)
                    << failure.what();
                // Passed on so that EXPECT_THROW sees the exception as well; the handler is only
                // there to check the message.
                throw;
            }
        },
        Engine::InvalidOperationException);
}

}  // namespace
