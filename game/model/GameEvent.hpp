#pragma once

#include <cstdint>

// Everything that happens in a match. The numbers are fixed (they are stored in authored
// button triggers); each member travels on the UI event bus under the name that
// GameplaySceneManager::EventCollection gives it. Numbers not listed are unused.
enum class GameEvent : std::int32_t {
    MenuViewOpened = 0,
    LevelsViewOpened = 1,
    CharactersViewOpened = 2,
    OptionsViewOpened = 3,
    MatchViewOpened = 5,
    PauseViewOpened = 6,
    GameoverViewOpened = 7,
    LevelEndViewOpened = 8,
    LevelLoad = 9,
    MatchStarted = 11,
    MatchPaused = 12,
    MatchResumed = 13,
    MatchExit = 14,
    MatchCompleted = 15,
    PlayerDeath = 16,
    NormalLanding = 17,
    PerfectLanding = 18,
    CollectibleTaken = 19,
    InputLost = 20,
    PlayerResurrectSuccess = 21,
    CharacterSelected = 22,
    CharacterUnlocked = 23,
    LevelUnlocked = 25,
    EndLevelBonusCoinGained = 26,
    TapPressed = 27,
    CharacterViewClosed = 28,
    CharacterTriggerBuyViewOpened = 29,
    ChallengeCompleted = 30,
    EndlessRecordAchieved = 31,
    PlayerResurrectionFailed = 32,
    LevelEndAnimationEnded = 33,
    FreeCoinVideoSeen = 35,
    FreeCoinVideoFailed = 36,
    FreeCoinVideoInCooldown = 37,
    ServerTimeUpdated = 38,
    SwitchAccountCompleted = 40,
    SwitchAccountStarted = 41,
    GameoverVideoRequested = 42,
    PerfectLanding2 = 43,
    PerfectLanding3 = 44,
    NormalLanding2 = 45,
    NormalLanding3 = 46,
};

// The member's own name ("LevelLoad"), as log lines show it; "Unknown" outside the enumeration.
const char* ToMemberName(GameEvent gameEvent);
