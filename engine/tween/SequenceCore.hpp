#pragma once

#include <string_view>
#include <vector>

#include "engine/tween/TweenCore.hpp"

namespace Engine {

// A timeline of nested tweens and callbacks. Nested tweens are owned by the sequence from the
// moment they are added: they leave the manager's update list, lose their own auto-kill and
// delay (the delay becomes an offset), refuse direct control, and are recycled with it.
class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(TweenManager& manager) : TweenCore(manager, true) {}

    void Append(TweenCore& tween);
    void Join(TweenCore& tween);
    void Insert(float at, TweenCore& tween);
    void AppendCallback(TweenCallback callback);
    void InsertCallback(float at, TweenCallback callback);
    void JoinCallback(TweenCallback callback);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);
    // A sequence's delay is part of its timeline, so it comes again on every loop.
    void SetDelay(float seconds) override { PrependInterval(seconds); }
    // The tweener kind of delay: once, before the first loop.
    void SetOneTimeDelay(float seconds) { TweenCore::SetDelay(seconds); }

protected:
    bool Startup() override;
    bool Apply(float previousPosition, int previousLoops, StepMode mode) override;
    void SetOuterCycles(int cycles) override;
    void ResetState() override;

private:
    friend class TweenManager;

    struct Item {
        float start = 0.0f;
        TweenCore* tween = nullptr;  // null for a callback
        TweenCallback callback;
        float End() const;
    };

    bool CanAdd(std::string_view operation) const;
    void Add(float at, TweenCore& tween, std::string_view operation);
    void AddCallback(float at, TweenCallback callback, std::string_view operation);
    float TimelineAt(int cycle, float time) const;
    bool Traverse(int cycle, float from, float to, bool includeFrom, StepMode mode);
    bool Move(float from, float to, bool includeFrom, StepMode mode);
    bool MoveChild(const Item& item, float to, StepMode mode);
    void ResetChildren(int cycle);
    void PassOuterCycles(int cycle);

    std::vector<Item> items_;
    std::vector<TweenCore*> children_;  // in insertion order, for OnKill
    float lastInsertTime_ = 0.0f;
    bool atFreshStart_ = true;
};

}  // namespace Engine
