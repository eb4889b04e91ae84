#include "game/tools/MatchSummary.hpp"

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/Time.hpp"

MatchSummary::MatchSummary() {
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
    if (name == "Pillar Reached") {
        ++landings_;
    } else if (name == "Perfect Landing") {
        ++landings_;
        ++perfectLandings_;
    } else if (name == "Collectible Taken") {
        ++coins_;
    } else if (name == "Gameover View Opened") {
        result_ = "death";
    } else if (name == "Level End View Opened") {
        result_ = "completed";
    }
    if (result_) {
        frames_ = Engine::Time::frameCount();
    }
}

std::string MatchSummary::Line() const {
    return "result=" + (result_ ? *result_ : std::string("running")) +
           " landings=" + std::to_string(landings_) + " perfect=" + std::to_string(perfectLandings_) +
           " coins=" + std::to_string(coins_) +
           " frames=" + std::to_string(over() ? frames_ : Engine::Time::frameCount());
}
