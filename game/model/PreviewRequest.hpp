#pragma once

#include "game/model/GameType.hpp"

// What the designers' preview scene shows when it opens: a level (played after the start delay),
// one logic unit on its own, or one backdrop world.
struct PreviewRequest {
    enum class Kind { Level, LogicUnit, Backdrop };

    Kind kind = Kind::Level;
    // Level: the level of the default progress when absent.
    bool defaultLevel = true;
    GameType gameType = GameType::Story;
    int world = 0;
    int level = 0;
    // LogicUnit, Backdrop: the entry of the game state's logic-unit or parallax-world collection.
    int index = 0;
};
