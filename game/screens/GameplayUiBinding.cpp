/*
 * Finds the elements of the match UI by object name and wires them to the managers that drive
 * them. AttachMatchScreens works in two passes: it first resolves the elements, then adds the
 * managers to uiRoot and hands them their elements, pictures, settings and times. The lookups
 * share one depth-first search, and a failed one ends in Refuse, which throws with the element's
 * name. The order of the passes has to stay: a refusal during the second would leave some managers
 * attached and others not.
 */
#include "game/screens/GameplayUiBinding.hpp"

#include <string>
#include <string_view>

#include "engine/core/Exceptions.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UiImage.hpp"
#include "engine/ui/UiLabel.hpp"
#include "engine/ui/View.hpp"
#include "game/model/LevelEndEndlessScoreSettings.hpp"
#include "game/model/LevelEndStoryScoreSettings.hpp"
#include "game/model/MatchScreensSettings.hpp"
#include "game/screens/CoinCounterUiManager.hpp"
#include "game/screens/CoinFeedbackPopupManager.hpp"
#include "game/screens/DoubleCoinsButtonManager.hpp"
#include "game/screens/GameoverReviveUiManager.hpp"
#include "game/screens/GameoverStandardUiManager.hpp"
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

namespace {

// The first object of that name below `under` (depth first), or null.
Engine::GameObject* FindBelow(Engine::GameObject& under, std::string_view name) {
    // Only what lies below is tested, not `under` itself, so a search must start above the object
    // it looks for.
    Engine::Transform& transform = under.transform();
    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        Engine::GameObject& child = transform.GetChild(i).gameObject();
        // A child is tested before its own children, and these before its later siblings, so among
        // duplicate names the first in hierarchy order wins. Repeated searches from one object
        // therefore return the same element while the hierarchy stays unchanged.
        if (child.name() == name) {
            return &child;
        }
        if (Engine::GameObject* found = FindBelow(child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Builds one message for all failed lookups and throws it; a missing bar reads "The match screens
// cannot be attached: 'ProgressBar' under 'MatchStoryHud' is missing". As it never returns,
// callers need no return after it.
[[noreturn]] void Refuse(const Engine::GameObject& under, std::string_view name, std::string_view problem) {
    std::string message = "The match screens cannot be attached: '";
    message.append(name).append("' under '").append(under.name()).append("' ").append(problem);
    throw Engine::InvalidOperationException(message);
}

// Turns a failed search into an exception, so callers get a reference and need no null check.
Engine::GameObject& Element(Engine::GameObject& under, std::string_view name) {
    Engine::GameObject* found = FindBelow(under, name);
    if (found == nullptr) {
        Refuse(under, name, "is missing");
    }
    return *found;
}

// The first object of the name settles it: if that one lacks the component, the lookup refuses and
// does not go on to a namesake further down.
template <class T>
T& Part(Engine::GameObject& under, std::string_view name, std::string_view kind) {
    Engine::GameObject& element = Element(under, name);
    T* part = element.GetComponent<T>();
    if (part == nullptr) {
        Refuse(under, name, std::string("has no ").append(kind));
    }
    return *part;
}

// Accepts a text in either form: a TextLabel on the object itself, which wins if both are there,
// or the one held by a UiLabel. Callers get the same type both ways.
Engine::TextLabel& Label(Engine::GameObject& under, std::string_view name) {
    Engine::GameObject& element = Element(under, name);
    if (auto* text = element.GetComponent<Engine::TextLabel>()) {
        return *text;
    }
    if (auto* label = element.GetComponent<Engine::UiLabel>()) {
        return label->label();
    }
    Refuse(under, name, "has no label");
}

Engine::UiImage& Image(Engine::GameObject& under, std::string_view name) {
    return Part<Engine::UiImage>(under, name, "image");
}

Engine::Button& ButtonOf(Engine::GameObject& under, std::string_view name) {
    return Part<Engine::Button>(under, name, "button");
}

Engine::View& ViewOf(Engine::GameObject& under, std::string_view name) {
    return Part<Engine::View>(under, name, "view");
}

// Takes the group already there or adds one, so a panel need not be authored with it, and a second
// call for the same object gives the same group. Unlike the lookups above, it can change the
// object.
Engine::CanvasGroup& GroupOf(Engine::GameObject& element) {
    if (auto* group = element.GetComponent<Engine::CanvasGroup>()) {
        return *group;
    }
    return element.AddComponent<Engine::CanvasGroup>();
}

Engine::CanvasGroup& Group(Engine::GameObject& under, std::string_view name) {
    return GroupOf(Element(under, name));
}

// The name passed in is the setup field's, so the exception tells which setting was left out.
void Require(const void* given, const char* what) {
    if (given == nullptr) {
        throw Engine::ArgumentNullException(what);
    }
}

// Everything found first, so a missing element attaches nothing.
struct Found {
    // Either fills every pointer or throws, so a finished Found has no null member. Later searches
    // start at these panels, so an inner name has to be unique only within its panel. The pointers
    // own nothing.
    explicit Found(Engine::GameObject& root) {
        levelEnd = &Element(root, "LevelEndView");
        revive = &Element(root, "GameoverReviveView");
        standard = &Element(root, "GameoverStandardView");
        storyHud = &Element(root, "MatchStoryHud");
        endlessHud = &Element(root, "MatchEndlessHud");
        coinPopup = &Element(root, "CoinFeedbackPopup");
        perfectPopup = &Element(root, "PerfectLandingPopup");
        scorePopup = &Element(root, "LastEndlessScorePopup");
        policy = &Element(root, "PolicyPopup");
        coinCounter = &Element(root, "CoinCounter");
    }
    Engine::GameObject* levelEnd;
    Engine::GameObject* revive;
    Engine::GameObject* standard;
    Engine::GameObject* storyHud;
    Engine::GameObject* endlessHud;
    Engine::GameObject* coinPopup;
    Engine::GameObject* perfectPopup;
    Engine::GameObject* scorePopup;
    Engine::GameObject* policy;
    Engine::GameObject* coinCounter;
};

// A picture that was not authored becomes a default UiSprite and is not refused, unlike a missing
// element.
Engine::UiSprite PictureOf(const Engine::Sprite* sprite) {
    return sprite != nullptr ? Engine::UiSprite::Of(*sprite) : Engine::UiSprite{};
}

}  // namespace

GameplayUiBinding::Pictures GameplayUiBinding::Pictures::Of(const MatchScreensSettings& settings) {
    Pictures pictures;
    pictures.collectibleTaken = PictureOf(settings.collectibleTakenSprite);
    pictures.collectibleNotTaken = PictureOf(settings.collectibleNotTakenSprite);
    pictures.levelReached = PictureOf(settings.levelReachedSprite);
    pictures.levelNotReached = PictureOf(settings.levelNotReachedSprite);
    pictures.perfectLandingEnglish = PictureOf(settings.perfectLandingEnglishSprite);
    pictures.perfectLandingFrench = PictureOf(settings.perfectLandingFrenchSprite);
    return pictures;
}

// Checks the three settings, resolves the elements and only then attaches the managers. It throws
// ArgumentNullException for a null setting and InvalidOperationException for a missing element or
// component. Call it once for a root: nothing here looks for managers already attached.
GameplayUiBinding::MatchScreens GameplayUiBinding::AttachMatchScreens(Engine::GameObject& uiRoot,
                                                                      const Setup& setup) {
    Require(setup.storyScoreSettings, "setup.storyScoreSettings");
    Require(setup.endlessScoreSettings, "setup.endlessScoreSettings");
    Require(setup.screensSettings, "setup.screensSettings");
    const Found at(uiRoot);
    const Pictures& pictures = setup.pictures;
    const MatchScreensSettings& times = *setup.screensSettings;

    // Level end.
    Engine::GameObject& levelEnd = *at.levelEnd;
    Engine::GameObject& storyPanel = Element(levelEnd, "LevelEndStoryResult");
    Engine::TextLabel& levelLine = Label(storyPanel, "LevelCompletedValue");
    std::vector<CollectibleEndLevelData> slots;
    // Slot i is built from the objects numbered i, "CollectibleIcon 0" to "CollectibleIcon 2" and
    // their bonuses, and the collection keeps that order. The value label must lie below its bonus
    // object, whose group then covers it.
    for (int i = 0; i < 3; ++i) {
        const std::string index = std::to_string(i);
        CollectibleEndLevelData slot;
        slot.iconImage = &Image(storyPanel, "CollectibleIcon " + index);
        Engine::GameObject& bonus = Element(storyPanel, "CollectibleBonus " + index);
        slot.bonusCanvasGroup = &GroupOf(bonus);
        slot.bonusValue = &Label(bonus, "CollectibleBonusValue " + index);
        slots.push_back(slot);
    }
    Engine::GameObject& endlessPanel = Element(levelEnd, "LevelEndEndlessResult");
    Engine::TextLabel& endlessScore = Label(endlessPanel, "EndlessScoreValue");
    Engine::GameObject& bonusPanel = Element(endlessPanel, "EndlessBonusPanel");
    Engine::TextLabel& bonusValue = Label(bonusPanel, "EndlessBonusValue");
    Engine::CanvasGroup& recordPanel = Group(endlessPanel, "NewRecordPanel");
    Engine::CanvasGroup& storyButtons = Group(levelEnd, "LevelEndStoryButtons");
    Engine::CanvasGroup& endlessButtons = Group(levelEnd, "LevelEndEndlessButtons");
    Engine::GameObject& offer = Element(levelEnd, "DoubleCoinsOffer");
    Engine::Button& offerButton = ButtonOf(offer, "DoubleCoinsButton");
    Engine::TextLabel& offerTitle = Label(offer, "DoubleCoinsTitle");
    Engine::TextLabel& offerMulti = Label(offer, "DoubleCoinsMulti");

    // Game over.
    Engine::View& reviveView = ViewOf(uiRoot, "GameoverReviveView");
    // Found has already proved that this object exists; the search from uiRoot reaches the same
    // one again and now also requires its view.
    Engine::View& standardView = ViewOf(uiRoot, "GameoverStandardView");
    Engine::Button& accept = ButtonOf(*at.revive, "ReviveAcceptButton");
    Engine::Button& refuse = ButtonOf(*at.revive, "ReviveRefuseButton");

    // HUDs, counter, popups.
    Engine::GameObject& storyHud = *at.storyHud;
    Engine::UiImage& currentBadge = Image(storyHud, "CurrentLevelBadge");
    // Searched below the badge, so the number must be inside its badge and not merely somewhere in
    // the HUD.
    Engine::TextLabel& currentValue = Label(currentBadge.gameObject(), "CurrentLevelValue");
    Engine::UiImage& nextBadge = Image(storyHud, "NextLevelBadge");
    Engine::TextLabel& nextValue = Label(nextBadge.gameObject(), "NextLevelValue");
    Engine::UiImage& progressBar = Image(storyHud, "ProgressBar");
    // The array's size sets how many coins the HUD must have: "HudCoin 0" to "HudCoin 2".
    std::array<Engine::UiImage*, 3> hudCoins{};
    for (std::size_t i = 0; i < hudCoins.size(); ++i) {
        hudCoins[i] = &Image(storyHud, "HudCoin " + std::to_string(i));
    }
    Engine::TextLabel& currentScore = Label(*at.endlessHud, "CurrentScore");
    Engine::TextLabel& coinValue = Label(*at.coinCounter, "CoinValue");
    Engine::View& coinPopup = ViewOf(uiRoot, "CoinFeedbackPopup");
    Engine::TextLabel& coinPopupValue = Label(*at.coinPopup, "CoinFeedbackValue");
    Engine::View& perfectPopup = ViewOf(uiRoot, "PerfectLandingPopup");
    Engine::UiImage& perfectImage = Image(*at.perfectPopup, "PerfectLandingImage");
    Engine::View& scorePopup = ViewOf(uiRoot, "LastEndlessScorePopup");
    Engine::TextLabel& scorePopupValue = Label(*at.scorePopup, "LastEndlessScoreValue");
    Engine::View& policyPopup = ViewOf(uiRoot, "PolicyPopup");
    Engine::Button& policyLink = ButtonOf(*at.policy, "PolicyLinkButton");
    Engine::Button& policyAccept = ButtonOf(*at.policy, "PolicyAcceptButton");
    Engine::Button& policyRefuse = ButtonOf(*at.policy, "PolicyRefuseButton");

    // From here on no lookup can refuse. The managers' fields are filled after AddComponent
    // returns, so a manager must not count on them in Awake: DoubleCoinsButtonManager, for one,
    // connects its hitbox in Start. A new lookup that may fail belongs above this line.
    MatchScreens attached;
    auto& story = uiRoot.AddComponent<LevelEndStoryResultUiManager>();
    story.canvasGroup = &GroupOf(storyPanel);
    story.levelCompletedValue = &levelLine;
    // Moved, so slots must not be read after this line.
    story.collectibleEndLevelDataCollection = std::move(slots);
    // The pointer itself is handed on, not a copy of the settings, so they must outlive the
    // manager's use of them.
    story.scoreSettings = setup.storyScoreSettings;
    story.collectibleTakenSprite = pictures.collectibleTaken;
    story.collectibleNotTakenSprite = pictures.collectibleNotTaken;
    attached.storyResult = &story;

    auto& endless = uiRoot.AddComponent<LevelEndEndlessResultUiManager>();
    endless.canvasGroup = &GroupOf(endlessPanel);
    endless.scoreTextMesh = &endlessScore;
    endless.bonusPanelCanvasGroup = &GroupOf(bonusPanel);
    endless.bonusScoreTextMesh = &bonusValue;
    endless.newRecordCanvasGroup = &recordPanel;
    endless.scoreSettings = setup.endlessScoreSettings;
    attached.endlessResult = &endless;

    attached.storyButtons = &uiRoot.AddComponent<LevelEndStoryButtonUiManager>();
    attached.storyButtons->canvasGroup = &storyButtons;
    attached.endlessButtons = &uiRoot.AddComponent<LevelEndEndlessButtonUiManager>();
    attached.endlessButtons->canvasGroup = &endlessButtons;

    auto& doubleCoins = uiRoot.AddComponent<DoubleCoinsButtonManager>();
    doubleCoins.canvasGroup = &GroupOf(offer);
    doubleCoins.hitbox = &offerButton;
    doubleCoins.title = &offerTitle;
    doubleCoins.multi = &offerMulti;
    attached.doubleCoins = &doubleCoins;

    attached.reviveView = &uiRoot.AddComponent<GameoverReviveUiManager>();
    attached.reviveView->view = &reviveView;
    attached.standardView = &uiRoot.AddComponent<GameoverStandardUiManager>();
    attached.standardView->view = &standardView;
    attached.reviveAccept = &uiRoot.AddComponent<ReviveAcceptButtonManager>();
    attached.reviveAccept->hitbox = &accept;
    attached.reviveRefuse = &uiRoot.AddComponent<ReviveRefuseButtonManager>();
    attached.reviveRefuse->hitbox = &refuse;
    // The group sits on the refuse button's own object, so it governs that button and not the
    // whole revive view.
    attached.reviveRefuse->canvasGroup = &GroupOf(refuse.gameObject());

    auto& storyHudManager = uiRoot.AddComponent<MatchStoryUiManager>();
    storyHudManager.canvasGroup = &GroupOf(storyHud);
    // Fetched without ViewOf, so a HUD that has no view is accepted and the manager is given null,
    // where the popups and game-over screens would be refused.
    storyHudManager.view = storyHud.GetComponent<Engine::View>();
    storyHudManager.collectibleNotTakenSprite = pictures.collectibleNotTaken;
    storyHudManager.collectibleTakenSprite = pictures.collectibleTaken;
    storyHudManager.collectibleImageCollection = hudCoins;
    storyHudManager.levelNotReachedSprite = pictures.levelNotReached;
    storyHudManager.levelReachedSprite = pictures.levelReached;
    storyHudManager.progressBar = &progressBar;
    storyHudManager.currentLevelValue = &currentValue;
    storyHudManager.currentLevelImage = &currentBadge;
    storyHudManager.nextLevelValue = &nextValue;
    storyHudManager.nextLevelImage = &nextBadge;
    attached.storyHud = &storyHudManager;

    attached.endlessHud = &uiRoot.AddComponent<MatchEndlessUiManager>();
    attached.endlessHud->canvasGroup = &GroupOf(*at.endlessHud);
    // Optional, as for the Story HUD.
    attached.endlessHud->view = at.endlessHud->GetComponent<Engine::View>();
    attached.endlessHud->currentScore = &currentScore;

    auto& counter = uiRoot.AddComponent<CoinCounterUiManager>();
    counter.coinValue = &coinValue;
    // Each cause of a coin change has its own roll time. The values are copied here, so a later
    // change to the settings does not reach the counter.
    counter.collectibleTakenScrambleTime = times.collectibleTakenScrambleTime;
    counter.perfectLandingScrambleTime = times.perfectLandingScrambleTime;
    counter.levelUnlockedScrambleTime = times.levelUnlockedScrambleTime;
    counter.characterUnlockedScrambleTime = times.characterUnlockedScrambleTime;
    counter.endLevelScrambleTime = times.endLevelScrambleTime;
    counter.freeCoinScrambleTime = times.freeCoinScrambleTime;
    attached.coinCounter = &counter;

    attached.coinPopup = &uiRoot.AddComponent<CoinFeedbackPopupManager>();
    attached.coinPopup->view = &coinPopup;
    attached.coinPopup->value = &coinPopupValue;
    // The display time goes to the view and not to the manager, which only shows the popup and
    // hides it when a match starts. The two popups below get their times in the same way.
    coinPopup.autoHideAfter = times.coinFeedbackPopupTime;

    attached.perfectPopup = &uiRoot.AddComponent<PerfectLandingPopupManager>();
    attached.perfectPopup->view = &perfectPopup;
    attached.perfectPopup->image = &perfectImage;
    // Only these two languages have an entry, so the manager finds no picture here for another
    // one. A further language needs a sprite in Pictures and a line here.
    attached.perfectPopup->spriteCollection = {
        {Engine::SystemLanguage::English, pictures.perfectLandingEnglish},
        {Engine::SystemLanguage::French, pictures.perfectLandingFrench}};
    perfectPopup.autoHideAfter = times.perfectLandingPopupTime;

    attached.scorePopup = &uiRoot.AddComponent<LastEndlessScorePopupManager>();
    attached.scorePopup->view = &scorePopup;
    attached.scorePopup->score = &scorePopupValue;
    scorePopup.autoHideAfter = times.lastEndlessScorePopupTime;

    auto& policyManager = uiRoot.AddComponent<PolicyAndAdsPopupManager>();
    policyManager.view = &policyPopup;
    policyManager.policyLinkHitbox = &policyLink;
    policyManager.policyAcceptHitbox = &policyAccept;
    policyManager.policyRefuseHitbox = &policyRefuse;
    policyManager.policyLinkUrl = times.policyLinkUrl;
    policyManager.shippedPagesFolder = setup.contentFolder;
    attached.policyPopup = &policyManager;
    // The result only points at components living on uiRoot, so its pointers are good no longer
    // than those components.
    return attached;
}
