#pragma once

#include <utility>

#include "engine/tween/InlineFunction.hpp"
#include "engine/tween/ValueTweener.hpp"

namespace Engine {

// The concrete tweener for one plugin. A plugin is the value logic of one kind of tween; it
// provides:
//   using Value;     // what the getter returns and the setter takes
//   using EndValue;  // what start and end are given as
//   void SetEnd(const EndValue&);  void SetStart(const EndValue&);  void SetSnapping(bool);
//   void Startup(const Value& current, bool relative);  // start = current, resolve relative end
//   void Recompute();                                   // start or end changed
//   template <class Get, class Set> void Write(float eased, int cycles, const Get&, const Set&);
//   void Reset();                                       // back to a fresh state for the pool
// New kinds (rigid-body moves, mixer parameters...) need no plugin when they are a getter and a
// setter of a supported value: TweenManager::To covers them; a new value logic is a new plugin
// used through TweenManager::ToWith.
template <class P>
class PluginTweener final : public ValueTweener<typename P::EndValue> {
public:
    using Value = typename P::Value;
    using EndValue = typename P::EndValue;
    using Getter = InlineFunction<Value()>;
    using Setter = InlineFunction<void(const Value&)>;

    explicit PluginTweener(TweenManager& manager) : ValueTweener<EndValue>(manager) {}

    void SetAccessors(Getter getter, Setter setter) {
        getter_ = std::move(getter);
        setter_ = std::move(setter);
    }
    void SetDuration(float duration) { this->duration_ = duration; }
    P& Plugin() { return plugin_; }

protected:
    void SetEndValue(const EndValue& end) override { plugin_.SetEnd(end); }
    void SetStartValue(const EndValue& start) override { plugin_.SetStart(start); }
    void ApplySnapping(bool snapping) override { plugin_.SetSnapping(snapping); }
    void CaptureStart(bool relative) override { plugin_.Startup(getter_(), relative); }
    void RecomputeChange() override { plugin_.Recompute(); }
    void WriteValue(float eased, int cycles) override { plugin_.Write(eased, cycles, getter_, setter_); }
    void ResetValues() override {
        plugin_.Reset();
        getter_.Reset();
        setter_.Reset();
    }

private:
    P plugin_;
    Getter getter_;
    Setter setter_;
};

}  // namespace Engine
