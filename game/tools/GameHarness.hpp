#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "game/scenes/GameSession.hpp"
#include "game/tools/EventLog.hpp"

class SensibleData;
class SensibleDataOnClientSettings;

// Drives the real game headless for scenario tests and the command line: boots the boot and
// gameplay scenes in a data directory of its own (a fresh temporary one unless given), steps
// frames, taps, and reads the game state, the saved progress and the event log.
class GameHarness {
public:
    explicit GameHarness(SessionOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    GameSession& session() { return *session_; }
    const EventLog& events() const { return *events_; }
    SensibleDataOnClientSettings& state() const;
    SensibleData& progress() const;
    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::int64_t frame() const;

    void Step(int frames = 1);
    // Steps until the condition holds (checked after each frame); false when maxFrames ran out.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);
    // Steps until that event has been sent (since the harness started); false when it never was.
    bool StepUntilEvent(std::string_view event, int maxFrames);
    // A tap the next stepped frame sees.
    void Tap();
    // A tap at the centre of the visible, interactable UI control of that name, pressing it as a
    // finger would (Engine::UiInput::Press); false, and nothing tapped, when there is none.
    bool Press(std::string_view name);
    // Steps until the gameplay scene runs (its components have had their first frame).
    bool BootToGameplay(int maxFrames = 600);

private:
    std::filesystem::path dataDir_;
    bool ownsDataDir_ = false;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<EventLog> events_;
};
