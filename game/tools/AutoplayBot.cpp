#include "game/tools/AutoplayBot.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/bus/UIEventBus.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SoftBody.hpp"
#include "engine/ui/PageScrollView.hpp"
#include "engine/ui/UiInput.hpp"
#include "engine/ui/View.hpp"
#include "game/content/GameContent.hpp"
#include "game/match/GameplaySceneManager.hpp"
#include "game/match/SensibleDataOnClientSettings.hpp"
#include "game/model/LevelScriptable.hpp"
#include "game/model/PlayerGeneralSettings.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/WorldScriptable.hpp"

namespace {

constexpr std::string_view pillarNamePrefix = "Pillar ";
// Obstacles this far behind the bird or ahead of its target play no part in a jump.
constexpr float obstaclesBehind = 10.0f;
constexpr float obstaclesAhead = 15.0f;
// Room kept from an obstacle beyond its size and the bird's.
constexpr float obstacleMargin = 0.25f;
// Standing on its pillar: the bird's lowest point this close to the top (the soft body
// squashes into it), over it (in shares of the bird's radius), and moving with it, give or
// take its bounce.
constexpr float standingHeight = 0.7f;
constexpr float standingOverhang = 0.45f;
constexpr float standingSpeed = 5.0f;
// Wider than its round shape by this share, the soft body is squashed; narrower and lower than
// this share of it, folded.
constexpr float squashedWidth = 1.03f;
constexpr float foldedSize = 0.8f;
// A course object that jumps this far in one frame was taken from its pool again.
constexpr float respawnJump = 5.0f;
// A jump that does not land safely is searched for again this often (frames).
constexpr int researchFrames = 8;
// A bird standing this long before a pillar whose motion it has not seen repeat jumps anyway;
// one standing this long with no landing in reach jumps at the closest miss.
constexpr int watchingFrames = 360;
constexpr int givingUpFrames = 300;
constexpr float mustJumpStayScore = -100.0f;
// Resting this long on the pillar ahead with no landing heard, it was carried there.
constexpr int carriedFrames = 90;

SensibleDataOnClientSettings* State() {
    return GameplaySceneManager::sensibleDataOnClientSettings();
}

// The course index in a pillar's name ("Pillar 12"), or -1.
int PillarIndex(const std::string& name) {
    if (name.rfind(pillarNamePrefix, 0) != 0) {
        return -1;
    }
    int index = -1;
    const char* first = name.data() + pillarNamePrefix.size();
    const auto [end, error] = std::from_chars(first, name.data() + name.size(), index);
    return error == std::errc() && end == name.data() + name.size() ? index : -1;
}

}  // namespace

AutoplayBot::AutoplayBot(const GameContent& content)
    : content_(content), pillars_(pillarsWatched), obstacles_(obstaclesWatched) {
    found_.reserve(foundReserved);
    Engine::UIEventBus::AddObserver<&AutoplayBot::OnEvent>(this);
}

AutoplayBot::~AutoplayBot() {
    Engine::UIEventBus::RemoveObserver<&AutoplayBot::OnEvent>(this);
}

void AutoplayBot::Forget() {
    for (PillarSlot& slot : pillars_) {
        slot.index = -1;
        slot.object = nullptr;
        slot.track.Reset();
    }
    for (ObstacleSlot& slot : obstacles_) {
        slot.part = nullptr;
    }
    planned_ = false;
    standingSince_ = -1;
    arrivedFrame_ = Engine::Time::frameCount();
    measure_.active = false;
    expecting_ = false;
}

void AutoplayBot::OnEvent(const Engine::GameEventMessage& message) {
    const std::string_view name = message.name;
    if (name == ToBusName(GameEvent::TapPressed)) {
        // Measured alone only: a tap on top of one being measured, or of one that has not
        // reached the body yet, spoils both.
        measure_ = TapMeasure{};
        measure_.active = !tapPending_;
        tapPending_ = true;
        tapTakenAt_ = Engine::Time::fixedTime();
        return;
    }
    if (name == ToBusName(GameEvent::NormalLanding) || name == ToBusName(GameEvent::PerfectLanding)) {
        if (expecting_ && softBody_ != nullptr && bird_) {
            model_.LearnLanding(expectedX_, softBody_->centre().x);
        }
        expecting_ = false;
        measure_.active = false;
        planned_ = false;
        standingSince_ = -1;
        arrivedFrame_ = Engine::Time::frameCount();
        return;
    }
    if (name == ToBusName(GameEvent::PlayerDeath)) {
        planned_ = false;
        measure_.active = false;
        expecting_ = false;
        return;
    }
    // Pillars and obstacles start their motions again: what was seen of them no longer holds.
    if (name == ToBusName(GameEvent::PlayerResurrectSuccess) || name == ToBusName(GameEvent::MatchStarted) ||
        name == ToBusName(GameEvent::LevelLoad)) {
        Forget();
    }
    if (name == ToBusName(GameEvent::LevelLoad)) {
        revivedThisMatch_ = false;
    }
}

Engine::Vector3 AutoplayBot::BirdVelocity() const {
    // The mean over the whole body: the core alone swings on its springs after a push.
    Engine::Vector3 sum;
    float mass = 0.0f;
    for (const Engine::Rigidbody* point : softBody_->referencePoints()) {
        sum += point->velocity() * point->mass();
        mass += point->mass();
    }
    return mass > 0.0f ? sum / mass : softBody_->core().velocity();
}

bool AutoplayBot::FindBird() {
    if (bird_) {
        return true;
    }
    Engine::GameObject* bird = Engine::GameObject::FindWithTag("Player");
    if (bird == nullptr) {
        return false;
    }
    softBody_ = bird->GetComponent<Engine::SoftBody>();
    if (softBody_ == nullptr) {
        return false;
    }
    bird_ = bird;
    tuned_ = false;
    return true;
}

FlightModel::Tuning AutoplayBot::CurrentTuning() const {
    const LevelScriptable* level = State()->currentLevel;
    if (level != nullptr && level->customPhysics) {
        return {level->gravity,
                level->upForceModule,
                level->frontForceModule,
                level->maxUpVelocityValue,
                level->maxDownVelocityValue,
                level->maxFrontVelocityValue};
    }
    const PlayerGeneralSettings& settings = content_.playerSettings();
    return {settings.gravity,
            settings.upForceModule,
            settings.frontForceModule,
            settings.maxUpVelocityValue,
            settings.maxDownVelocityValue,
            settings.maxFrontVelocityValue};
}

AutoplayBot::PillarSlot* AutoplayBot::FindPillar(int index) {
    for (PillarSlot& slot : pillars_) {
        if (slot.index == index && slot.object) {
            return &slot;
        }
    }
    return nullptr;
}

void AutoplayBot::WatchPillars(int reached) {
    for (PillarSlot& slot : pillars_) {
        const Engine::GameObject* pillar = slot.object.get();
        if (slot.index < reached || slot.index >= reached + pillarsWatched || pillar == nullptr ||
            !pillar->activeInHierarchy() || PillarIndex(pillar->name()) != slot.index) {
            slot.index = -1;
            slot.object = nullptr;
        }
    }
    Engine::GameObject::FindGameObjectsWithTag("Pillar", found_);
    for (Engine::GameObject* pillar : found_) {
        const int index = PillarIndex(pillar->name());
        if (index < reached || index >= reached + pillarsWatched) {
            continue;
        }
        PillarSlot* slot = FindPillar(index);
        if (slot == nullptr) {
            const auto free = std::find_if(pillars_.begin(), pillars_.end(),
                                           [](const PillarSlot& unused) { return unused.index == -1; });
            if (free == pillars_.end()) {
                continue;
            }
            slot = &*free;
        }
        if (slot->object.get() != pillar) {
            slot->index = index;
            slot->object = pillar;
            slot->track.Reset();
        }
        const Engine::Vector3 position = pillar->transform().position();
        if (slot->track.framesSeen() > 0 &&
            Engine::Vector3::Distance(slot->track.latest(), position) > respawnJump) {
            slot->track.Reset();
        }
        slot->scale = pillar->transform().lossyScale();
        slot->track.Observe(position);
    }
}

void AutoplayBot::WatchObstacles() {
    for (ObstacleSlot& slot : obstacles_) {
        slot.seen = false;
    }
    Engine::GameObject::FindGameObjectsWithTag("Obstacle", found_);
    for (Engine::GameObject* part : found_) {
        auto slot = std::find_if(obstacles_.begin(), obstacles_.end(),
                                 [part](const ObstacleSlot& known) { return known.part.get() == part; });
        if (slot == obstacles_.end()) {
            slot = std::find_if(obstacles_.begin(), obstacles_.end(),
                                [](const ObstacleSlot& unused) { return !unused.part; });
            if (slot == obstacles_.end()) {
                continue;
            }
            slot->part = part;
            slot->track.Reset();
        }
        const Engine::Vector3 position = part->transform().position();
        if (slot->track.framesSeen() > 0 &&
            Engine::Vector3::Distance(slot->track.latest(), position) > respawnJump) {
            slot->track.Reset();
        }
        // The circle around its outline in the course's plane, whichever way it turns.
        const Engine::Vector3 size = part->transform().lossyScale();
        slot->radius = 0.5f * std::sqrt(size.x * size.x + size.y * size.y);
        slot->seen = true;
        slot->track.Observe(position);
    }
    // Gone back to its pool: when it comes out again it is another obstacle.
    for (ObstacleSlot& slot : obstacles_) {
        if (!slot.seen) {
            slot.part = nullptr;
        }
    }
}

void AutoplayBot::Measure(Engine::Vector3 velocity, FlightModel::Shape shape, int steps) {
    if (!measure_.active) {
        return;
    }
    if (!measure_.started) {
        measure_.seen.before = velocity;
        measure_.seen.shape = shape;
        measure_.started = true;
        return;
    }
    measure_.steps[static_cast<std::size_t>(measure_.frames++)] = steps;
    if (measure_.frames == measuredFrames) {
        measure_.seen.after = velocity;
        model_.Learn(measure_.seen, measure_.steps.data(), measure_.frames, Engine::Time::fixedDeltaTime());
        measure_.active = false;
    }
}

void AutoplayBot::BuildForecast(const PillarSlot& target, const PillarSlot& current, Engine::Vector3 bird) {
    forecast_.Schedule(recentSteps_, Engine::Time::deltaTime(), Engine::Time::fixedDeltaTime());
    forecast_.SetTarget(target.track, target.scale);
    forecast_.SetCurrent(current.track, current.scale);
    forecast_.ClearObstacles();
    const float from = bird.x - obstaclesBehind;
    const float to = target.track.latest().x + 0.5f * target.scale.x + obstaclesAhead;
    for (const ObstacleSlot& slot : obstacles_) {
        if (slot.part && slot.track.highest().x >= from && slot.track.lowest().x <= to) {
            forecast_.AddObstacle(slot.track, slot.radius + obstacleMargin);
        }
    }
}

void AutoplayBot::Reach(Engine::Vector3 centre, bool standing, JumpPlanner::Start& start) const {
    const Engine::SoftBody::Settings& body = softBody_->settings();
    float lowest = centre.y;
    float highest = centre.y;
    float left = centre.x;
    float right = centre.x;
    for (const Engine::Rigidbody* point : softBody_->referencePoints()) {
        const float size = point == &softBody_->core() ? body.coreRadius : body.pointRadius;
        const Engine::Vector3 position = point->position();
        lowest = std::min(lowest, position.y - size);
        highest = std::max(highest, position.y + size);
        left = std::min(left, position.x - size);
        right = std::max(right, position.x + size);
    }
    // Squashed (under its weight, or by a landing) it is round again in the air; folded flat,
    // its points fallen past each other, it stays so.
    const float round = body.radius + body.pointRadius;
    const bool folded =
        right - left < foldedSize * 2.0f * round && highest - lowest < foldedSize * 2.0f * round;
    const bool squashed = standing || right - left > squashedWidth * 2.0f * round;
    start.shape = folded ? FlightModel::Shape::Folded : FlightModel::Shape::Round;
    if (squashed && !folded) {
        start.below = start.ahead = round;
        return;
    }
    start.below = centre.y - lowest;
    start.ahead = std::max(right - centre.x, centre.x - left);
}

bool AutoplayBot::Resting(const PillarSlot& pillar, Engine::Vector3 centre) const {
    const Engine::Vector3 position = pillar.track.latest();
    const float top = position.y + 0.5f * pillar.scale.y;
    JumpPlanner::Start reach;
    Reach(centre, false, reach);
    return std::fabs(centre.x - position.x) < 0.5f * pillar.scale.x &&
           std::fabs(centre.y - reach.below - top) < standingHeight * model_.radius();
}

bool AutoplayBot::Supported(const PillarSlot& current, Engine::Vector3 centre,
                            Engine::Vector3 velocity) const {
    const CourseForecast::Pillar& own = forecast_.current(0);
    const float ownSpeed = current.track.RecentMotion(6).y / Engine::Time::deltaTime();
    JumpPlanner::Start reach;
    Reach(centre, false, reach);
    return std::fabs(centre.y - reach.below - own.top) < standingHeight * model_.radius() &&
           std::fabs(centre.x - own.centreX) < own.halfWidth + standingOverhang * model_.radius() &&
           std::fabs(velocity.y - ownSpeed) < standingSpeed;
}

void AutoplayBot::Decide(const JumpPlanner::Start& start, int target, std::int64_t frame) {
    if (!start.supported) {
        standingSince_ = -1;
    } else if (standingSince_ < 0) {
        standingSince_ = frame;
    }
    const std::int64_t standing = start.supported ? frame - standingSince_ : 0;
    // However the bird seems to rest (a soft body squeezed on a moving top may not look
    // supported), it does not stay on one pillar for good.
    const std::int64_t sinceArrival = lastTapFrame_ < arrivedFrame_ ? frame - arrivedFrame_ : 0;
    const bool mustJump = standing > givingUpFrames || sinceArrival > givingUpFrames + watchingFrames;
    const JumpPlanner planner(model_, forecast_, mustJump ? mustJumpStayScore : 0.0f);

    JumpPlanner::Plan plan;
    const bool committed = planned_ && planTarget_ == target;
    bool lostSafety = false;
    if (committed) {
        // The jump settled on, from where the bird really is now.
        plan = plan_;
        const int elapsed = static_cast<int>(frame - planFrame_);
        for (int i = 0; i < plan.count; ++i) {
            int& tap = plan.taps[static_cast<std::size_t>(i)];
            tap = std::max(tap - elapsed, i == 0 ? start.earliestTap : 0);
        }
        plan = planner.Refine(start, plan);
        lostSafety = JumpPlanner::Safe(plan_.outcome) && !JumpPlanner::Safe(plan.outcome);
    }
    // A jump that no longer lands safely is searched again at once; one that never did, now
    // and then.
    if (!committed || lostSafety ||
        (!JumpPlanner::Safe(plan.outcome) && frame - lastSearchFrame_ >= researchFrames)) {
        const JumpPlanner::Plan found = planner.Search(start);
        lastSearchFrame_ = frame;
        if (!committed || found.outcome.score > plan.outcome.score) {
            plan = found;
        }
    }
    plan_ = plan;
    planFrame_ = frame;
    planTarget_ = target;
    planned_ = true;

    // Before the first tap of a jump, a pillar or an obstacle whose motion has not been seen to
    // repeat is watched first, also while the bird still drops onto its pillar.
    const bool firstTap = start.supported || lastTapFrame_ < arrivedFrame_;
    if (firstTap && !(forecast_.targetForeseen() && forecast_.obstaclesForeseen()) &&
        frame - arrivedFrame_ < watchingFrames) {
        return;
    }
    // A jump that keeps slipping to a later frame is taken now, once the bird has stood far too
    // long: a player does not wait on one pillar for good.
    const bool hopAnyway = sinceArrival > givingUpFrames + 2 * watchingFrames;
    if (plan.count == 0 || (plan.taps[0] != 0 && !hopAnyway)) {
        return;
    }
    Engine::Input::PushTap();
    ++taps_;
    lastTapFrame_ = frame;
    expecting_ = plan.outcome.result == JumpPlanner::Result::Landed && plan.taps[0] == 0;
    expectedX_ = plan.outcome.landingX;
    // The plan goes on from its next tap.
    std::copy(plan_.taps.begin() + 1, plan_.taps.end(), plan_.taps.begin());
    --plan_.count;
}

void AutoplayBot::PressMenus(std::int64_t frame) {
    if (frame - lastMenuPressFrame_ < menuPressSpacing) {
        return;
    }
    bool pressed = false;
    if (pressesMenus && PressLevelsView()) {
        pressed = true;
    } else if (!revivedThisMatch_ && Engine::UiInput::Press("ReviveAcceptButton")) {
        revivedThisMatch_ = true;
        pressed = true;
    } else if (pressesMenus) {
        for (const char* name : {"DoubleCoinsButton", "NextLevelButton", "PlayButton", "RestartButton"}) {
            if (Engine::UiInput::Press(name)) {
                pressed = true;
                break;
            }
        }
    }
    if (pressed) {
        lastMenuPressFrame_ = frame;
    }
}

bool AutoplayBot::PressLevelsView() {
    const Engine::GameObject* viewObject = Engine::GameObject::Find("LevelsView");
    const Engine::View* view = viewObject != nullptr ? viewObject->GetComponent<Engine::View>() : nullptr;
    const Engine::GameObject* pagesObject = Engine::GameObject::Find("WorldPages");
    const Engine::PageScrollView* pages =
        pagesObject != nullptr ? pagesObject->GetComponent<Engine::PageScrollView>() : nullptr;
    if (view == nullptr || !view->IsVisible() || pages == nullptr || pages->isMoving()) {
        return false;
    }
    const SensibleData& progress = *SensibleDataBaseClass::instanceData();
    const SensibleDataGeneral& general = *progress.General();
    const WorldRecordList& worlds = *progress.WorldCollection();
    const std::vector<WorldScriptable*>& catalogue = content_.gameState().worldCollection;
    const int page = pages->currentPage();
    if (page < 0 || static_cast<std::size_t>(page) >= std::min(worlds.size(), catalogue.size())) {
        return false;
    }
    levelsElement_.clear();
    if (!worlds[static_cast<std::size_t>(page)]->Bought()) {
        // What the purchase asks, as the panel shows it: the price and the golden coins owned.
        const WorldScriptable& world = *catalogue[static_cast<std::size_t>(page)];
        int owned = 0;
        for (const auto& record : worlds) {
            for (const int coins : *record->LevelCollection()) {
                owned += coins;
            }
        }
        if (general.currentCoins >= world.coinsToPay && owned >= world.collectiblesToOwn) {
            return Engine::UiInput::Press("BuyWorldButton");
        }
        levelsElement_.append("WorldPage ").append(std::to_string(general.currentWorld));
    } else {
        levelsElement_.append("LevelTile ").append(std::to_string(page)).append(":0");
    }
    return Engine::UiInput::Press(levelsElement_);
}

void AutoplayBot::BeforeFrame() {
    SensibleDataOnClientSettings* state = State();
    if ((pressesMenus || acceptsRevive) && (state == nullptr || !state->isPlayerAlive)) {
        PressMenus(Engine::Time::frameCount());
    }
    if (state == nullptr || !state->currentPillarCollection || !FindBird()) {
        return;
    }
    if (!tuned_ || tunedFor_ != state->currentLevel) {
        const Engine::SoftBody::Settings& body = softBody_->settings();
        model_.Reset(CurrentTuning(), body.radius + body.pointRadius);
        tunedFor_ = state->currentLevel;
        tuned_ = true;
    }
    const std::int64_t frame = Engine::Time::frameCount();
    // The physics steps the last frame ran, as the fixed clock moved; a tap reaches the body in
    // the first step after the game took it.
    const float fixedTime = Engine::Time::fixedTime();
    const int stepsLastFrame = std::max(
        0, static_cast<int>(std::lround((fixedTime - lastFixedTime_) / Engine::Time::fixedDeltaTime())));
    lastFixedTime_ = fixedTime;
    std::rotate(recentSteps_.begin(), recentSteps_.begin() + 1, recentSteps_.end());
    recentSteps_.back() = stepsLastFrame;
    if (tapPending_ && fixedTime != tapTakenAt_) {
        tapPending_ = false;
    }

    const int reached = state->pillarReached;
    WatchPillars(reached);
    WatchObstacles();
    const Engine::Vector3 centre = softBody_->centre();
    const Engine::Vector3 velocity = BirdVelocity();
    // A landing stops the bird's drift: frames across one say nothing about the tap.
    if (reached != measuredFrom_) {
        measure_.active = false;
    }
    measuredFrom_ = reached;
    JumpPlanner::Start start{centre, velocity, false, tapPending_};
    Reach(centre, false, start);
    Measure(velocity, start.shape, stepsLastFrame);

    if (!state->isPlayerAlive || !state->inputAvailable) {
        return;
    }
    int target = reached + 1;
    const PillarSlot* next = FindPillar(target);
    const PillarSlot* own = FindPillar(reached);
    // Carried onto the next pillar without touching its landing zone (pillars that slide into
    // each other), the bird hops on from where it stands.
    if (next != nullptr && frame - std::max(lastTapFrame_, arrivedFrame_) > carriedFrames &&
        Resting(*next, centre)) {
        own = next;
        next = FindPillar(++target);
    }
    if (target >= static_cast<int>(state->currentPillarCollection->size()) || next == nullptr ||
        own == nullptr) {
        return;
    }
    BuildForecast(*next, *own, centre);
    start.supported = Supported(*own, centre, velocity);
    Reach(centre, start.supported, start);
    start.earliestTap =
        static_cast<int>(std::max<std::int64_t>(0, lastTapFrame_ + JumpPlanner::tapSpacing - frame));
    Decide(start, target, frame);
}
