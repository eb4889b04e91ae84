#pragma once

#include <cstdint>
#include <string_view>

// Everything that happens in a match, listed once: member, number, name on the UI event bus.
// The numbers are fixed (they are stored in authored button triggers); numbers not listed are
// unused. The enumeration and GameEventTable are both expanded from this list, so a member
// cannot lack a name, and its member name cannot differ from the enumerator.
#define PILLARHOP_GAME_EVENTS(EVENT)                                              \
    EVENT(MenuViewOpened, 0, "Menu View Opened")                                  \
    EVENT(LevelsViewOpened, 1, "Levels View Opened")                              \
    EVENT(CharactersViewOpened, 2, "Characters View Opened")                      \
    EVENT(OptionsViewOpened, 3, "Options View Opened")                            \
    EVENT(MatchViewOpened, 5, "Match View Opened")                                \
    EVENT(PauseViewOpened, 6, "Pause View Opened")                                \
    EVENT(GameoverViewOpened, 7, "Gameover View Opened")                          \
    EVENT(LevelEndViewOpened, 8, "Level End View Opened")                         \
    EVENT(LevelLoad, 9, "Level Load")                                             \
    EVENT(MatchStarted, 11, "Match Started")                                      \
    EVENT(MatchPaused, 12, "Match Paused")                                        \
    EVENT(MatchResumed, 13, "Match Resumed")                                      \
    EVENT(MatchExit, 14, "Match Exit")                                            \
    EVENT(MatchCompleted, 15, "Match Completed")                                  \
    EVENT(PlayerDeath, 16, "Player Death")                                        \
    EVENT(NormalLanding, 17, "Pillar Reached")                                    \
    EVENT(PerfectLanding, 18, "Perfect Landing")                                  \
    EVENT(CollectibleTaken, 19, "Collectible Taken")                              \
    EVENT(InputLost, 20, "Input Lost")                                            \
    EVENT(PlayerResurrectSuccess, 21, "Player Resurrect Success")                 \
    EVENT(CharacterSelected, 22, "Character Selected")                            \
    EVENT(CharacterUnlocked, 23, "Character Unlocked")                            \
    EVENT(LevelUnlocked, 25, "Level Unlocked")                                    \
    EVENT(EndLevelBonusCoinGained, 26, "End Level Bonus Coin Gained")             \
    EVENT(TapPressed, 27, "Tap Pressed")                                          \
    EVENT(CharacterViewClosed, 28, "Character View Closed")                       \
    EVENT(CharacterTriggerBuyViewOpened, 29, "Character Trigger Buy View Opened") \
    EVENT(ChallengeCompleted, 30, "Challenge Completed")                          \
    EVENT(EndlessRecordAchieved, 31, "Endless Record Achieved")                   \
    EVENT(PlayerResurrectionFailed, 32, "Player Resurrection Failed")             \
    EVENT(LevelEndAnimationEnded, 33, "Level End Animation Ended")                \
    EVENT(FreeCoinVideoSeen, 35, "Free Coin Video Seen")                          \
    EVENT(FreeCoinVideoFailed, 36, "Free Coin Video Failed")                      \
    EVENT(FreeCoinVideoInCooldown, 37, "Free Coin Video In Cooldown")             \
    EVENT(ServerTimeUpdated, 38, "Server Time Updated")                           \
    EVENT(SwitchAccountCompleted, 40, "Switch Account Completed")                 \
    EVENT(SwitchAccountStarted, 41, "Switch Account Started")                     \
    EVENT(GameoverVideoRequested, 42, "Gameover Video Requested")                 \
    EVENT(PerfectLanding2, 43, "Perfect Landing2")                                \
    EVENT(PerfectLanding3, 44, "Perfect Landing3")                                \
    EVENT(NormalLanding2, 45, "Pillar Reached2")                                  \
    EVENT(NormalLanding3, 46, "Pillar Reached3")

enum class GameEvent : std::int32_t {
#define PILLARHOP_GAME_EVENT_MEMBER(member, number, busName) member = number,
    PILLARHOP_GAME_EVENTS(PILLARHOP_GAME_EVENT_MEMBER)
#undef PILLARHOP_GAME_EVENT_MEMBER
};

struct GameEventEntry {
    GameEvent gameEvent;
    // The enumerator's own name ("LevelLoad"): log lines and authored content use it.
    std::string_view memberName;
    // What travels on the UI event bus ("Level Load").
    std::string_view busName;
};

// Every member, in the order of the numbers.
inline constexpr GameEventEntry GameEventTable[] = {
#define PILLARHOP_GAME_EVENT_ENTRY(member, number, busName) {GameEvent::member, #member, busName},
    PILLARHOP_GAME_EVENTS(PILLARHOP_GAME_EVENT_ENTRY)
#undef PILLARHOP_GAME_EVENT_ENTRY
};

// Everything else reads the table.
#undef PILLARHOP_GAME_EVENTS

// The member's own name ("LevelLoad"), as log lines show it; "Unknown" outside the enumeration.
const char* ToMemberName(GameEvent gameEvent);

// The name the member travels under on the UI event bus ("Level Load"). A number outside the
// enumeration is an ArgumentOutOfRangeException ("gameEvent").
std::string_view ToBusName(GameEvent gameEvent);
