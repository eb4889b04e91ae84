/*
 * Listens on the UI event bus for the game-over view and only notes the fall there; the revival
 * waits for BeforeFrame, which the frame loop has to call ahead of each frame.
 */
#pragma once

#include "engine/bus/UIEventBus.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/GameEvent.hpp"
#include "game/tools/GameHarness.hpp"

namespace Bench {

// Revives the bot whenever it falls, so the match runs on for every measured frame.
class Reviver {
public:
    explicit Reviver(GameHarness& game) : game_(game) {
        Engine::UIEventBus::AddObserver<&Reviver::Record>(this);
    }
    ~Reviver() { Engine::UIEventBus::RemoveObserver<&Reviver::Record>(this); }
    // The bus is given this object's address, and the destructor removes that same address, so a
    // copy would never have been registered.
    Reviver(const Reviver&) = delete;
    Reviver& operator=(const Reviver&) = delete;

    void BeforeFrame() {
        if (fallen_) {
            fallen_ = false;
            game_.state().SetPreEventLaunchConditions(GameEvent::PlayerResurrectSuccess);
            game_.state().reviveAvailable = true;
        }
    }

private:
    void Record(const Engine::GameEventMessage& message) {
        fallen_ = fallen_ || message.name == ToBusName(GameEvent::GameoverViewOpened);
    }
    GameHarness& game_;
    bool fallen_ = false;
};

}  // namespace Bench
