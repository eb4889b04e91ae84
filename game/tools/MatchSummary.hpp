#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/bus/GameEventMessage.hpp"

// Watches one match on the UI event bus and knows when it is over: a game-over view (death) or
// a level end (completion, or an Endless death). Until the screens exist, that ends the run.
class MatchSummary {
public:
    MatchSummary();
    ~MatchSummary();
    MatchSummary(const MatchSummary&) = delete;
    MatchSummary& operator=(const MatchSummary&) = delete;

    bool over() const { return result_.has_value(); }
    const std::string& result() const { return *result_; }
    int landings() const { return landings_; }
    int perfectLandings() const { return perfectLandings_; }
    int coins() const { return coins_; }
    // "Player Death" sends: an automatic revive lets a match die more than once.
    int deaths() const { return deaths_; }
    std::int64_t frames() const { return frames_; }
    // Frames from "Match Started" to the end of the match (the menus and the level load before
    // it left out); 0 until the match has started.
    std::int64_t matchFrames() const;
    // "result=completed landings=12 perfect=5 coins=3 frames=1234"
    std::string Line() const;

private:
    void Record(const Engine::GameEventMessage& message);

    std::optional<std::string> result_;
    int landings_ = 0;
    int perfectLandings_ = 0;
    int coins_ = 0;
    int deaths_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t startFrame_ = -1;
};
