#pragma once

#include "app/CommandLine.hpp"

// Runs the game without a window: fixed 1/60 s frames, as fast as the machine allows.
int RunHeadless(const LaunchOptions& options);
// Runs the game in a window, paced by vsync or the target frame rate.
int RunWindowed(const LaunchOptions& options);
