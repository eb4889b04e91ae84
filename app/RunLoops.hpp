#pragma once

#include "app/CommandLine.hpp"

// Runs the game without a window: fixed 1/60 s frames, as fast as the machine allows.
int RunHeadless(const LaunchOptions& options);
// Lets the bot play every Story level with several seeds; prints a line per level. Exit code 1
// when some level was never beaten.
int RunLevelValidation(const LaunchOptions& options);
// Lets the bot play every Story level and Endless with several seeds; prints what the matches
// pay against what the worlds and characters cost.
int RunEconomyReport(const LaunchOptions& options);
// Runs the game in a window, paced by vsync or the target frame rate.
int RunWindowed(const LaunchOptions& options);
