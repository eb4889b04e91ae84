#pragma once

#include <array>

// The keys of the text table that the game's screens show. The content reader refuses a table
// that lacks one of them in a language the game speaks, so looking these up never fails in play.
namespace TextKeys {

inline constexpr const char* Level = "Level text";
inline constexpr const char* Endless = "Endless text";
inline constexpr const char* Loading = "Loading text";
inline constexpr const char* NoConnection = "No connection text";
inline constexpr const char* Paused = "Paused text";
inline constexpr const char* GameOver = "Game over text";
inline constexpr const char* LevelComplete = "Level complete text";
inline constexpr const char* Coins = "Coins text";
inline constexpr const char* Perfect = "Perfect text";
inline constexpr const char* QuitPrompt = "Quit prompt text";
inline constexpr const char* Completed = "Completed text";
inline constexpr const char* ReducedMotion = "Reduced motion text";

inline constexpr std::array All{Level,         Endless, Loading, NoConnection, Paused,    GameOver,
                                LevelComplete, Coins,   Perfect, QuitPrompt,   Completed, ReducedMotion};

}  // namespace TextKeys
