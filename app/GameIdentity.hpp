#pragma once

#include "engine/platform/Platform.hpp"

// Who the game is to the desktop. The saved progress lives in the per-user data folder named
// after these two, so changing either loses every player's progress.
inline const Engine::ApplicationIdentity gameIdentity{"Veltran", "PillarHop"};

inline constexpr const char* gameWindowTitle = "Pillar Hop";
