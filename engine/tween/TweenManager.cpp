/*
 * Creates, updates and recycles the tweens of one Runtime. Objects come from per-kind pools, sit
 * in running_ while they are roots, and return to their pool after a kill. Tick walks running_ and
 * calls Advance; a kill only marks the tween and queues it, and FlushKills despawns the queue when
 * the outermost CallbackScope closes. Since callbacks may create, nest or kill tweens during a
 * walk, entries are set to null and removed by Compact once depth_ is back at zero.
 */
#include "engine/tween/TweenManager.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/Exceptions.hpp"
#include "engine/tween/SequenceCore.hpp"

namespace Engine {

namespace {

// Deltas this small are no step at all (a frozen tween must not even start).
constexpr float MinimumDelta = 1e-9f;
// Fixed, so shakes and scrambles repeat from run to run until SetRandomSeed is called.
constexpr std::uint32_t DefaultSeed = 0x7713u;

// Both ends are included: 'A' to 'Z' without "W" gives 25 letters.
std::string Letters(char first, char last, std::string_view skip = {}) {
    std::string letters;
    for (char c = first; c <= last; ++c) {
        if (skip.find(c) == std::string_view::npos) {
            letters.push_back(c);
        }
    }
    return letters;
}

}  // namespace

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime), random_(DefaultSeed) {
    tweenHook_ = runtime_.AddHook(FramePhase::Tween, [this] { Tick(UpdateType::Normal); });
    fixedHook_ = runtime_.AddHook(FramePhase::FixedStep, [this] { Tick(UpdateType::Fixed); });
    running_.reserve(64);
    killQueue_.reserve(64);
    // The built-in scramble sets: letters and digits (the usual set leaves out W and w), upper
    // case, lower case, numerals.
    scrambleSets_[0] = Letters('A', 'Z', "W") + Letters('a', 'z', "w") + Letters('0', '9');
    scrambleSets_[1] = Letters('A', 'Z');
    scrambleSets_[2] = Letters('a', 'z');
    scrambleSets_[3] = Letters('0', '9');
    ShuffleScrambleSets();
}

TweenManager::~TweenManager() {
    // No callback runs at teardown: the objects they would touch may be gone already.
    runtime_.RemoveHook(tweenHook_);
    // Both hooks capture this, so neither may outlive the manager.
    runtime_.RemoveHook(fixedHook_);
}

TweenManager& TweenManager::Instance() {
    return Runtime::Current().GetSubsystem<TweenManager>();
}

Sequence TweenManager::CreateSequence() {
    return Sequence(&Spawn<SequenceCore>());
}

// The reshuffle draws from the freshly seeded generator, so the sets and the later draws follow
// from the seed.
void TweenManager::SetRandomSeed(std::uint32_t seed) {
    random_.Seed(seed);
    ShuffleScrambleSets();
}

void TweenManager::ShuffleScrambleSets() {
    // Shuffled in place: text tweens hold views of these strings, so they are never reallocated.
    // Sorting first makes the result depend on the seed alone, not on earlier shuffles.
    for (std::string& set : scrambleSets_) {
        std::sort(set.begin(), set.end());
        // Fisher-Yates from the back: ten numerals take nine draws.
        for (std::size_t i = set.size(); i > 1; --i) {
            std::swap(set[i - 1], set[static_cast<std::size_t>(random_.Index(static_cast<int>(i)))]);
        }
    }
}

// The view points into scrambleSets_, so a later reshuffle shows through it. None and Custom have
// no built-in set and give an empty view.
std::string_view TweenManager::ScrambleCharacters(ScrambleMode mode) const {
    switch (mode) {
        case ScrambleMode::All:
            return scrambleSets_[0];
        case ScrambleMode::Uppercase:
            return scrambleSets_[1];
        case ScrambleMode::Lowercase:
            return scrambleSets_[2];
        case ScrambleMode::Numerals:
            return scrambleSets_[3];
        case ScrambleMode::None:
        case ScrambleMode::Custom:
            break;
    }
    return {};
}

int TweenManager::KillAll(bool complete) {
    CallbackScope scope(*this);
    int killed = 0;
    // Walks by index and reads the size again each time, because callbacks run by a completing
    // kill can add tweens and reallocate running_. Tweens added that way are reached and killed
    // too.
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (TweenCore* tween = running_[i]; tween != nullptr && tween->active_) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

// Looks at root tweens alone: a nested tween with this target is not in running_ and goes with its
// sequence.
int TweenManager::Kill(const Object& target, bool complete) {
    CallbackScope scope(*this);
    int killed = 0;
    for (std::size_t i = 0; i < running_.size(); ++i) {
        if (TweenCore* tween = running_[i]; tween != nullptr && tween->active_ && tween->HasTarget(target)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

// Tweens already marked for kill can still be listed until the flush, so active_ decides.
std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(running_.begin(), running_.end(),
                      [](const TweenCore* tween) { return tween != nullptr && tween->active_; }));
}

std::size_t TweenManager::PooledCount() const {
    std::size_t count = 0;
    for (const auto& pool : pools_) {
        count += pool.size();
    }
    return count;
}

// The counter is shared by all managers, so a kind has the same slot in each of them, and a
// manager's pools_ may be shorter than a slot number. Relaxed order is enough, as the numbers
// merely have to differ.
std::size_t TweenManager::NextPoolSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void TweenManager::CheckDuration(float duration) {
    // Written as a negation so that NaN is refused along with negative values.
    if (!(duration >= 0.0f)) {
        throw ArgumentOutOfRangeException("duration", std::to_string(duration),
                                          "A tween's duration cannot be negative.");
    }
}

TweenCore* TweenManager::TakeFromPool(std::size_t slot) {
    // A slot past the end means this manager has not made a tween of that kind yet.
    if (slot >= pools_.size() || pools_[slot].empty()) {
        return nullptr;
    }
    TweenCore* tween = pools_[slot].back();
    pools_[slot].pop_back();
    return tween;
}

// Takes ownership for the manager's lifetime; pools_, running_ and killQueue_ hold plain pointers
// to the same objects. The tween is not put in its pool here: Spawn uses it at once, and Prewarm
// adds it itself.
void TweenManager::Adopt(std::unique_ptr<TweenCore> tween, std::size_t slot) {
    if (slot >= pools_.size()) {
        pools_.resize(slot + 1);
        poolTweens_.resize(slot + 1, 0);
    }
    tween->poolSlot_ = slot;
    owned_.push_back(std::move(tween));
    // Room for every tween of the kind to come back, so a kill never allocates: a new one is
    // made while the others are out, when the pool holds fewer than them.
    pools_[slot].reserve(++poolTweens_[slot]);
    // Enough for every tween at once, since MarkForKill queues an object no more than once before
    // it is recycled.
    killQueue_.reserve(owned_.size());
}

void TweenManager::Activate(TweenCore& tween) {
    tween.active_ = true;
    tween.isPlaying_ = autoPlay_;
    tween.autoKill_ = defaultAutoKill_;
    tween.ease_ = tween.isSequence_ ? Ease::Linear : defaultEase_;
    // Remembering the index lets Detach and Recycle find the entry without a search.
    tween.runningIndex_ = running_.size();
    running_.push_back(&tween);
}

// Clearing active_ makes the tween dead to its handles and to Tick at once, and turns a second
// mark into a no-op. The object itself stays whole until the flush.
void TweenManager::MarkForKill(TweenCore& tween) {
    if (!tween.active_) {
        return;
    }
    tween.active_ = false;
    killQueue_.push_back(&tween);
}

void TweenManager::FlushKills() {
    // Raised by hand: scopes opened by OnKill callbacks then never bring the depth to zero and
    // start a flush inside this one, and a CallbackScope here would call FlushKills again as it
    // ended.
    ++depth_;
    // Last marked, first despawned; kills made by OnKill callbacks join the same loop.
    while (!killQueue_.empty()) {
        TweenCore* tween = killQueue_.back();
        // Popped before the callbacks run, because they may push further kills onto the queue.
        killQueue_.pop_back();
        FireKillCallbacks(*tween);
        Recycle(*tween);
    }
    --depth_;
    Compact();
}

// A sequence fires its own OnKill before those of its children, and the whole tree is told before
// Recycle resets any of it.
void TweenManager::FireKillCallbacks(TweenCore& tween) {
    tween.Fire(TweenEvent::Kill);
    if (tween.isSequence_) {
        for (TweenCore* child : static_cast<SequenceCore&>(tween).children_) {
            FireKillCallbacks(*child);
        }
    }
}

// Children go back to their pools first, while the sequence still lists them.
void TweenManager::Recycle(TweenCore& tween) {
    if (tween.isSequence_) {
        for (TweenCore* child : static_cast<SequenceCore&>(tween).children_) {
            Recycle(*child);
        }
    }
    // A nested tween left running_ when it was detached, so its index is stale and may now belong
    // to another tween.
    if (tween.parent_ == nullptr && tween.runningIndex_ < running_.size() &&
        running_[tween.runningIndex_] == &tween) {
        running_[tween.runningIndex_] = nullptr;
        needsCompaction_ = true;
    }
    tween.ResetState();
    // Handles carry the generation they were made with, so this one step cuts off all handles to
    // the old tween.
    ++tween.generation_;
    pools_[tween.poolSlot_].push_back(&tween);
}

void TweenManager::Detach(TweenCore& tween) {
    if (tween.runningIndex_ < running_.size() && running_[tween.runningIndex_] == &tween) {
        running_[tween.runningIndex_] = nullptr;
        needsCompaction_ = true;
    }
    // Does nothing while a scope is open; the null entry then waits for the flush at its end.
    Compact();
}

void TweenManager::Compact() {
    // A positive depth means a loop may be walking running_ by index, and moving entries would
    // make it skip some.
    if (!needsCompaction_ || depth_ > 0) {
        return;
    }
    std::erase(running_, nullptr);
    for (std::size_t i = 0; i < running_.size(); ++i) {
        running_[i]->runningIndex_ = i;
    }
    needsCompaction_ = false;
}

void TweenManager::Tick(UpdateType type) {
    const TimeState& time = runtime_.TimeValues();
    // A time scale of zero stops fixed tweens altogether, those with independentUpdate_ included.
    if (type == UpdateType::Fixed && time.timeScale <= 0.0) {
        return;
    }
    const auto scaled = static_cast<float>(type == UpdateType::Fixed ? time.fixedDeltaTime : time.deltaTime);
    // In a fixed step both deltas are the same, so independentUpdate_ makes a difference in the
    // normal pass alone.
    const auto unscaled =
        static_cast<float>(type == UpdateType::Fixed ? time.fixedDeltaTime : time.unscaledDeltaTime);
    // Holds back flushing and compaction until the pass ends, so running_ cannot shrink below
    // count.
    CallbackScope scope(*this);
    // Counted first: what is created during the pass first moves next frame.
    const std::size_t count = running_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = running_[i];
        if (tween == nullptr || !tween->active_ || !tween->isPlaying_ || tween->updateType_ != type) {
            continue;
        }
        const float delta = (tween->independentUpdate_ ? unscaled : scaled) * timeScale_ * tween->timeScale_;
        // The negated test also drops negative and NaN deltas, so time never runs backwards
        // through Advance.
        if (!(delta > MinimumDelta)) {
            continue;
        }
        // True means the tween finished with auto-kill on or failed its start-up.
        if (tween->Advance(delta) && tween->active_) {
            MarkForKill(*tween);
        }
    }
}

}  // namespace Engine
