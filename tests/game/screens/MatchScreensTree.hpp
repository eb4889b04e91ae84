/*
 * Creates a canvas called Match UI in code and fills it with the panels, labels, images and
 * buttons that the match screen managers look up by name. Element gives each small control the
 * next cell of a grid, while Panel stretches over its parent; the other helpers add components to
 * one of these two. Pictures and Settings supply recognisable test values, and Settings::Setup
 * passes them on by pointer. The objects live in the scene, so a scene has to be there before a
 * Builder is made.
 */
#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Popup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/View.hpp"
#include "game/model/LevelEndEndlessScoreSettings.hpp"
#include "game/model/LevelEndStoryScoreSettings.hpp"
#include "game/model/MatchScreensSettings.hpp"
#include "game/screens/GameplayUiBinding.hpp"

// The match's views laid out in code with the agreed object names, as the authored views have
// them: every control in a place of its own, so a press at its centre reaches it.
namespace MatchScreensTree {

// The constructor makes only the empty canvas; BuildAll adds the views. The Builder keeps a plain
// pointer and does not destroy the tree when it goes out of scope.
class Builder {
public:
    // The authored canvases step aside, so a press by name reaches this tree and nothing covers it.
    Builder() : root_(&Engine::GameObject::Create("Match UI")) {
        for (const char* authored :
             {"Menu Canvas", "Match Canvas", "Options Canvas", "Hud Canvas", "Results Canvas"}) {
            // A canvas that is not found is skipped, so the tree can also be built in a scene
            // without the authored views.
            if (Engine::GameObject* canvas = Engine::GameObject::Find(authored); canvas != nullptr) {
                canvas->SetActive(false);
            }
        }
        root_->AddComponent<Engine::Canvas>();
    }

    Engine::GameObject& root() { return *root_; }

    // Cells are 130 apart and elements 100 wide, which leaves a gap of 30. Eight fit in a row: the
    // tenth element has index 9, so column 1 and row 1, and lands at 190, 190.
    Engine::GameObject& Element(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Engine::GameObject::Create(name, &parent.transform());
        Engine::RectTransform& rect = Engine::RectTransform::Of(object);
        // Small elements on a grid: none covers another.
        const float x = 60.0f + static_cast<float>(next_ % 8) * 130.0f;
        const float y = 60.0f + static_cast<float>(next_ / 8) * 130.0f;
        // The count runs on across parents, so controls in different panels do not share a cell
        // even when several panels are shown together.
        ++next_;
        // Both anchors sit in the parent's zero corner, so the position is measured from there. As
        // panels span their parent, their elements share a single grid.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({100.0f, 100.0f});
        return object;
    }
    // A panel spanning its parent, drawing nothing.
    Engine::GameObject& Panel(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Engine::GameObject::Create(name, &parent.transform());
        Engine::RectTransform& rect = Engine::RectTransform::Of(object);
        rect.SetAnchorMin({0.0f, 0.0f});
        // Anchors from 0 to 1 tie the panel to all edges of its parent, and a size delta of zero
        // then means exactly the parent's size.
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        return object;
    }
    // The CanvasGroup gives the panel an alpha of its own, so a manager can fade this part without
    // touching its siblings.
    Engine::GameObject& Group(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Panel(name, parent);
        object.AddComponent<Engine::CanvasGroup>();
        return object;
    }
    // Makes a view directly under the root. The type is a parameter because the popups need
    // Engine::Popup where the other views use the plain Engine::View. The CanvasGroup goes on
    // first and is already there when the view is added.
    template <class V = Engine::View>
    Engine::GameObject& ViewPanel(const std::string& name) {
        Engine::GameObject& object = Panel(name, *root_);
        object.AddComponent<Engine::CanvasGroup>();
        object.AddComponent<V>();
        return object;
    }
    Engine::GameObject& Label(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Element(name, parent);
        object.AddComponent<Engine::UiLabel>();
        return object;
    }
    Engine::GameObject& Image(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Element(name, parent);
        object.AddComponent<Engine::UiImage>();
        return object;
    }
    // Builds on Image, so a button takes up one cell and has a picture beneath its Button
    // component.
    Engine::GameObject& Button(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Image(name, parent);
        object.AddComponent<Engine::Button>();
        return object;
    }

    // Every view, panel and element the match screens look for.
    void BuildAll() {
        // Meant to run once for each Builder: a second run would create every name again, and a
        // search by name would have two to choose from.
        Engine::GameObject& levelEnd = ViewPanel("LevelEndView");
        Engine::GameObject& story = Group("LevelEndStoryResult", levelEnd);
        Label("LevelCompletedValue", story);
        // The index after the space is part of the name, as in "CollectibleIcon 0".
        for (int i = 0; i < 3; ++i) {
            const std::string index = std::to_string(i);
            Image("CollectibleIcon " + index, story);
            // Each bonus gets its own group, so the three can appear one after another.
            Engine::GameObject& bonus = Group("CollectibleBonus " + index, story);
            Label("CollectibleBonusValue " + index, bonus);
        }
        Engine::GameObject& endless = Group("LevelEndEndlessResult", levelEnd);
        Label("EndlessScoreValue", endless);
        // The inner call runs first: the panel is created, then the label inside it.
        Label("EndlessBonusValue", Group("EndlessBonusPanel", endless));
        Group("NewRecordPanel", endless);
        Engine::GameObject& storyButtons = Group("LevelEndStoryButtons", levelEnd);
        Button("NextLevelButton", storyButtons);
        Button("RestartButton", storyButtons);
        Button("MenuButton", storyButtons);
        Engine::GameObject& endlessButtons = Group("LevelEndEndlessButtons", levelEnd);
        // RestartButton and MenuButton exist here, among the story buttons and in the standard
        // game over view, so a search for them has to start from the right parent.
        Button("RestartButton", endlessButtons);
        Button("MenuButton", endlessButtons);
        Engine::GameObject& offer = Group("DoubleCoinsOffer", levelEnd);
        Button("DoubleCoinsButton", offer);
        Label("DoubleCoinsTitle", offer);
        Label("DoubleCoinsMulti", offer);

        Engine::GameObject& revive = ViewPanel("GameoverReviveView");
        Button("ReviveAcceptButton", revive);
        // Refuse carries its own CanvasGroup, which lets it be faded or locked while Accept stays
        // as it is.
        Button("ReviveRefuseButton", revive).AddComponent<Engine::CanvasGroup>();
        Engine::GameObject& standard = ViewPanel("GameoverStandardView");
        Button("RestartButton", standard);
        Button("MenuButton", standard);

        Engine::GameObject& storyHud = ViewPanel("MatchStoryHud");
        Label("CurrentLevelValue", Image("CurrentLevelBadge", storyHud));
        Label("NextLevelValue", Image("NextLevelBadge", storyHud));
        // The fill amount of an image shows only when its type is Filled, and the progress bar is
        // driven through that amount.
        Image("ProgressBar", storyHud).GetRequiredComponent<Engine::UiImage>().type =
            Engine::UiImage::Type::Filled;
        for (int i = 0; i < 3; ++i) {
            Image("HudCoin " + std::to_string(i), storyHud);
        }
        Label("CurrentScore", ViewPanel("MatchEndlessHud"));

        Label("CoinFeedbackValue", ViewPanel<Engine::Popup>("CoinFeedbackPopup"));
        Image("PerfectLandingImage", ViewPanel<Engine::Popup>("PerfectLandingPopup"));
        Label("LastEndlessScoreValue", ViewPanel<Engine::Popup>("LastEndlessScorePopup"));
        Engine::GameObject& policy = ViewPanel<Engine::Popup>("PolicyPopup");
        Button("PolicyLinkButton", policy);
        Button("PolicyAcceptButton", policy);
        Button("PolicyRefuseButton", policy);
        // The counter hangs on the root and not in a view, so it stays when views hide.
        Label("CoinValue", Element("CoinCounter", *root_));
    }

private:
    // Not owned; the scene holds the object.
    Engine::GameObject* root_;
    // Index of the next free grid cell. It only grows, and panels do not use it up.
    int next_ = 0;
};

// A picture told apart by the left edge of its piece.
inline Engine::UiSprite Picture(float id) {
    // The texture is left at its default, so uv.x is the one thing that differs between these
    // pictures.
    Engine::UiSprite sprite;
    sprite.uv.x = id;
    return sprite;
}

inline GameplayUiBinding::Pictures Pictures() {
    // Filled in by position, so the order has to follow the members of
    // GameplayUiBinding::Pictures. Six different values make a mixed-up pair show in a test.
    return {Picture(0.1f), Picture(0.2f), Picture(0.3f), Picture(0.4f), Picture(0.5f), Picture(0.6f)};
}

// The values of the examples worked through in the tests; every fade and delay short.
struct Settings {
    LevelEndStoryScoreSettings story;
    LevelEndEndlessScoreSettings endless;
    MatchScreensSettings screens;

    Settings() {
        story.animationDelay = 0.25f;
        story.collectibleEffectTime = 0.2f;
        story.bonusValueEffectTime = 0.2f;
        story.coinsToGiveForCollectibleCollection = {10, 20, 30};
        endless.animationDelay = 0.25f;
        endless.scoreCoinMultiplier = 0.5f;
        endless.bonusValueEffectTime = 0.2f;
        // At 60 frames a second 0.3 seconds are 18 frames, while the popups below stay for 0.8
        // seconds or 48 frames. A roll that starts with its popup is therefore over before the
        // popup's time is up.
        screens.collectibleTakenScrambleTime = 0.3f;
        screens.perfectLandingScrambleTime = 0.3f;
        screens.levelUnlockedScrambleTime = 0.3f;
        screens.characterUnlockedScrambleTime = 0.3f;
        screens.endLevelScrambleTime = 0.3f;
        screens.freeCoinScrambleTime = 0.3f;
        screens.coinFeedbackPopupTime = 0.8f;
        screens.perfectLandingPopupTime = 0.8f;
        screens.lastEndlessScorePopupTime = 0.8f;
        screens.policyLinkUrl = "screens/pages/privacy-policy.html";
    }

    // The setup points into this Settings object instead of copying it, so the object must outlive
    // whatever uses the setup; do not call this on a temporary. The pictures and the folder are
    // handed over by value.
    GameplayUiBinding::Setup Setup(std::filesystem::path contentFolder) const {
        GameplayUiBinding::Setup setup;
        setup.storyScoreSettings = &story;
        setup.endlessScoreSettings = &endless;
        setup.screensSettings = &screens;
        setup.pictures = Pictures();
        setup.contentFolder = std::move(contentFolder);
        return setup;
    }
};

}  // namespace MatchScreensTree
