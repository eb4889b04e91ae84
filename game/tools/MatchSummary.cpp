/*
 * Tallies one match from the names of bus messages and freezes the tally at the first message that
 * ends it. Record makes the changes; matchFrames and Line read the running frame clock until
 * result_ is set, and the stored frame after that.
 */
#include "game/tools/MatchSummary.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Time.hpp"
#include "game/model/GameEvent.hpp"

MatchSummary::MatchSummary() {
    // The bus is given this object's address, so the destructor has to take the same observer off
    // again.
    Engine::UIEventBus::AddObserver<&MatchSummary::Record>(this);
}

MatchSummary::~MatchSummary() {
    Engine::UIEventBus::RemoveObserver<&MatchSummary::Record>(this);
}

void MatchSummary::Record(const Engine::GameEventMessage& message) {
    if (result_) {
        return;
    }
    const std::string_view name = message.name;
    if (name == ToBusName(GameEvent::NormalLanding)) {
        ++landings_;
    } else if (name == ToBusName(GameEvent::PerfectLanding)) {
        // A perfect landing counts in both tallies: 12 landings with 5 perfect leave 7 normal
        // ones.
        ++landings_;
        ++perfectLandings_;
    } else if (name == ToBusName(GameEvent::MatchStarted) && startFrame_ < 0) {
        startFrame_ = Engine::Time::frameCount();
    } else if (name == ToBusName(GameEvent::CollectibleTaken)) {
        ++coins_;
    } else if (name == ToBusName(GameEvent::PlayerDeath)) {
        ++deaths_;
    } else if (name == ToBusName(GameEvent::GameoverViewOpened)) {
        result_ = "death";
    } else if (name == ToBusName(GameEvent::LevelEndViewOpened)) {
        result_ = "completed";
    }
    if (result_) {
        frames_ = Engine::Time::frameCount();
    }
}

std::int64_t MatchSummary::matchFrames() const {
    if (startFrame_ < 0) {
        return 0;
    }
    return (over() ? frames_ : Engine::Time::frameCount()) - startFrame_;
}

// The frames here are the clock's own count, menus and loading included, unlike matchFrames.
std::string MatchSummary::Line() const {
    return "result=" + (result_ ? *result_ : std::string("running")) +
           " landings=" + std::to_string(landings_) + " perfect=" + std::to_string(perfectLandings_) +
           " coins=" + std::to_string(coins_) +
           " frames=" + std::to_string(over() ? frames_ : Engine::Time::frameCount());
}
