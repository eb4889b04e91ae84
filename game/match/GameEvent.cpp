/*
 * Turns a game event into its enumerator's spelling as text, through one switch with a case per
 * named event and a fallback for other values.
 */
#include "game/match/GameEvent.hpp"

// The result points to a string literal: it is never null, stays valid for the whole run and must
// not be freed. Compare it by content, not by address, since equal literals need not share
// storage.
const char* ToMemberName(GameEvent gameEvent) {
    // There is no default case, so a compiler that checks switches over enums can report an
    // enumerator left out here. A new event needs its own case; without one it still compiles but
    // comes out as "Unknown".
    switch (gameEvent) {
        case GameEvent::MenuViewOpened: return "MenuViewOpened";
        case GameEvent::LevelsViewOpened: return "LevelsViewOpened";
        case GameEvent::CharactersViewOpened: return "CharactersViewOpened";
        case GameEvent::OptionsViewOpened: return "OptionsViewOpened";
        case GameEvent::MatchViewOpened: return "MatchViewOpened";
        case GameEvent::PauseViewOpened: return "PauseViewOpened";
        case GameEvent::GameoverViewOpened: return "GameoverViewOpened";
        case GameEvent::LevelEndViewOpened: return "LevelEndViewOpened";
        case GameEvent::LevelLoad: return "LevelLoad";
        // The text follows the enumerator exactly, without spaces: MatchStarted gives
        // "MatchStarted", not "Match Started". A renamed enumerator needs its string changed by
        // hand, as nothing ties the two together.
        case GameEvent::MatchStarted: return "MatchStarted";
        case GameEvent::MatchPaused: return "MatchPaused";
        case GameEvent::MatchResumed: return "MatchResumed";
        case GameEvent::MatchExit: return "MatchExit";
        case GameEvent::MatchCompleted: return "MatchCompleted";
        case GameEvent::PlayerDeath: return "PlayerDeath";
        case GameEvent::NormalLanding: return "NormalLanding";
        case GameEvent::PerfectLanding: return "PerfectLanding";
        case GameEvent::CollectibleTaken: return "CollectibleTaken";
        case GameEvent::InputLost: return "InputLost";
        case GameEvent::PlayerResurrectSuccess: return "PlayerResurrectSuccess";
        case GameEvent::CharacterSelected: return "CharacterSelected";
        case GameEvent::CharacterUnlocked: return "CharacterUnlocked";
        case GameEvent::LevelUnlocked: return "LevelUnlocked";
        case GameEvent::EndLevelBonusCoinGained: return "EndLevelBonusCoinGained";
        case GameEvent::TapPressed: return "TapPressed";
        case GameEvent::CharacterViewClosed: return "CharacterViewClosed";
        case GameEvent::CharacterTriggerBuyViewOpened: return "CharacterTriggerBuyViewOpened";
        case GameEvent::ChallengeCompleted: return "ChallengeCompleted";
        case GameEvent::EndlessRecordAchieved: return "EndlessRecordAchieved";
        case GameEvent::PlayerResurrectionFailed: return "PlayerResurrectionFailed";
        case GameEvent::LevelEndAnimationEnded: return "LevelEndAnimationEnded";
        case GameEvent::FreeCoinVideoSeen: return "FreeCoinVideoSeen";
        case GameEvent::FreeCoinVideoFailed: return "FreeCoinVideoFailed";
        case GameEvent::FreeCoinVideoInCooldown: return "FreeCoinVideoInCooldown";
        case GameEvent::ServerTimeUpdated: return "ServerTimeUpdated";
        case GameEvent::SwitchAccountCompleted: return "SwitchAccountCompleted";
        case GameEvent::SwitchAccountStarted: return "SwitchAccountStarted";
        case GameEvent::GameoverVideoRequested: return "GameoverVideoRequested";
        // The numbered landings are events of their own, not repeats of PerfectLanding and
        // NormalLanding. TutorialManager, for one, listens to the two ending in 2, so the digit
        // has to stay in the text to tell them apart.
        case GameEvent::PerfectLanding2: return "PerfectLanding2";
        case GameEvent::PerfectLanding3: return "PerfectLanding3";
        case GameEvent::NormalLanding2: return "NormalLanding2";
        case GameEvent::NormalLanding3: return "NormalLanding3";
    }
    // Reached when the value matches no case, such as an integer cast to GameEvent that is outside
    // the named ones. The number itself is not part of the text, so two such values look the same.
    return "Unknown";
}
