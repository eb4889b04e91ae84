// Our own code: no Debian package offers a game tween library (eases, loops, sequences, scramble).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Runtime.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/tween/PluginFor.hpp"
#include "engine/tween/PluginTweener.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/ShakePlugin.hpp"
#include "engine/tween/TextPlugin.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenRandom.hpp"
#include "engine/tween/Tweener.hpp"

namespace Engine {

class SequenceCore;

// The tween engine of one Runtime: it creates tweens and sequences, keeps them in pools, and
// advances the playing ones in the frame's Tween phase (fixed-update tweens in each physics step).
//
// AUTOPLAY IS OFF. In this game a tween or sequence starts only when played: a new tween is
// paused until Play() or Restart() is called. SetAutoPlay(true) gives the usual library default
// (playing from the next update).
//
// Other defaults: ease OutQuad for tweeners and Linear for sequences, auto-kill on, one loop.
// Callbacks run inside the update pass; a kill made there (or while another callback runs) is
// deferred to the end of the pass, and the killed tweens are then despawned - OnKill, then
// recycled - in reverse order of their killing. A callback that throws is logged, not propagated.
// Tweens started from a callback first move on the next frame.
class TweenManager final : public Subsystem {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The tween engine of the current Runtime, created on first use.
    static TweenManager& Instance();

    // A tween of the value behind getter / setter to endValue over duration seconds (>= 0). The
    // getter's type picks the kind: float, int, Vector2, Vector3, Color, Quaternion (end given in
    // Euler degrees, fastest path) or std::string (a text tween with rich text on, no scramble).
    // Getter and setter are stored inline: capture a pointer, not a large object.
    template <class Getter, class Setter, class End>
    auto To(Getter&& getter, Setter&& setter, End&& endValue, float duration) {
        using Value = std::decay_t<std::invoke_result_t<Getter&>>;
        using Plugin = typename PluginFor<Value>::type;
        return ToWith<Plugin>(std::forward<Getter>(getter), std::forward<Setter>(setter),
                              typename Plugin::EndValue(std::forward<End>(endValue)), duration);
    }

    template <class Getter, class Setter>
    Tweener<Vector3> ToRotation(Getter&& getter, Setter&& setter, Vector3 endEulerAngles, float duration,
                                RotateMode mode = RotateMode::Fast) {
        return ToWith<RotationPlugin>(std::forward<Getter>(getter), std::forward<Setter>(setter),
                                      endEulerAngles, duration,
                                      [mode](RotationPlugin& plugin) { plugin.SetMode(mode); });
    }

    template <class Getter, class Setter>
    Tweener<std::string> ToText(Getter&& getter, Setter&& setter, const std::string& endValue, float duration,
                                const TextOptions& options = {}) {
        return ToWith<TextPlugin>(std::forward<Getter>(getter), std::forward<Setter>(setter), endValue,
                                  duration, [&](TextPlugin& plugin) {
                                      plugin.Configure(options, random_,
                                                       ScrambleCharacters(options.scramble));
                                  });
    }

    // A rotation shake through getter / setter; an empty handle when the duration is <= 0.
    template <class Getter, class Setter>
    Tween ToShakeRotation(Getter&& getter, Setter&& setter, const ShakePlugin::Settings& settings) {
        if (!(settings.duration > 0.0f)) {
            return Tween();
        }
        Tweener<Vector3> shake = ToWith<ShakePlugin>(
            std::forward<Getter>(getter), std::forward<Setter>(setter), Vector3::zero(), settings.duration,
            [&](ShakePlugin& plugin) { plugin.Build(settings, random_); });
        shake.SetEase(Ease::Linear);
        shake.core_->linearOnly_ = true;
        return shake;
    }

    // The extension point: a tween whose value logic is Plugin (see PluginTweener.hpp), given to
    // configure(plugin) before the handle is returned.
    template <class Plugin, class Getter, class Setter, class Configure = void (*)(Plugin&)>
    Tweener<typename Plugin::EndValue> ToWith(
        Getter&& getter, Setter&& setter, const typename Plugin::EndValue& endValue, float duration,
        Configure&& configure = [](Plugin&) {}) {
        CheckDuration(duration);
        using Core = PluginTweener<Plugin>;
        Core& tween = Spawn<Core>();
        tween.SetAccessors(typename Core::Getter(std::forward<Getter>(getter)),
                           typename Core::Setter(std::forward<Setter>(setter)));
        tween.SetDuration(duration);
        tween.Plugin().SetEnd(endValue);
        configure(tween.Plugin());
        return Tweener<typename Plugin::EndValue>(&tween);
    }

    Sequence CreateSequence();

    // Keeps at least idle tweens of Plugin's kind pooled, making the missing ones now, so a scene
    // that fills its pools at load starts its objects' tweens later without allocating.
    template <class Plugin>
    void Prewarm(std::size_t idle) {
        const std::size_t slot = PoolSlot<PluginTweener<Plugin>>();
        while (slot >= pools_.size() || pools_[slot].size() < idle) {
            auto created = std::make_unique<PluginTweener<Plugin>>(*this);
            TweenCore& tween = *created;
            Adopt(std::move(created), slot);
            pools_[slot].push_back(&tween);
        }
    }

    void SetAutoPlay(bool autoPlay) { autoPlay_ = autoPlay; }
    bool autoPlay() const { return autoPlay_; }
    void SetDefaultAutoKill(bool autoKill) { defaultAutoKill_ = autoKill; }
    bool defaultAutoKill() const { return defaultAutoKill_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease defaultEase() const { return defaultEase_; }
    // Scales every tween's time on top of its own scale and the game's.
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    // Reseeds the generator of shakes and scrambles (and reshuffles the built-in scramble sets).
    void SetRandomSeed(std::uint32_t seed);
    TweenRandom& Random() { return random_; }
    std::string_view ScrambleCharacters(ScrambleMode mode) const;

    // Kill every root tween (or those whose target is `target`); the number killed.
    int KillAll(bool complete = false);
    int Kill(const Object& target, bool complete = false);
    // Root tweens and sequences alive, playing or not.
    std::size_t ActiveCount() const;
    // Recycled tween objects waiting in the pools.
    std::size_t PooledCount() const;

private:
    friend class TweenCore;
    friend class TweenerCore;
    friend class SequenceCore;

    // While one lives, kills are only marked; the outermost one despawns them as it ends.
    class CallbackScope {
    public:
        explicit CallbackScope(TweenManager& manager) : manager_(manager) { ++manager_.depth_; }
        ~CallbackScope() {
            if (--manager_.depth_ == 0) {
                manager_.FlushKills();
            }
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        TweenManager& manager_;
    };

    static std::size_t NextPoolSlot();
    template <class T>
    static std::size_t PoolSlot() {
        static const std::size_t slot = NextPoolSlot();
        return slot;
    }

    template <class T>
    T& Spawn() {
        const std::size_t slot = PoolSlot<T>();
        TweenCore* tween = TakeFromPool(slot);
        if (tween == nullptr) {
            auto created = std::make_unique<T>(*this);
            tween = created.get();
            Adopt(std::move(created), slot);
        }
        Activate(*tween);
        return static_cast<T&>(*tween);
    }

    static void CheckDuration(float duration);
    TweenCore* TakeFromPool(std::size_t slot);
    void Adopt(std::unique_ptr<TweenCore> tween, std::size_t slot);
    void Activate(TweenCore& tween);
    void MarkForKill(TweenCore& tween);
    void FlushKills();
    void FireKillCallbacks(TweenCore& tween);
    void Recycle(TweenCore& tween);
    // A tween nested into a sequence leaves the update list.
    void Detach(TweenCore& tween);
    void Compact();
    void Tick(UpdateType type);
    void ShuffleScrambleSets();

    Runtime& runtime_;
    Runtime::HookId tweenHook_ = 0;
    Runtime::HookId fixedHook_ = 0;
    std::vector<std::unique_ptr<TweenCore>> owned_;
    std::vector<std::vector<TweenCore*>> pools_;
    // How many tweens of each pool's kind were made: the room each pool keeps.
    std::vector<std::size_t> poolTweens_;
    std::vector<TweenCore*> running_;
    std::vector<TweenCore*> killQueue_;
    int depth_ = 0;
    bool needsCompaction_ = false;

    bool autoPlay_ = false;
    bool defaultAutoKill_ = true;
    Ease defaultEase_ = Ease::OutQuad;
    float timeScale_ = 1.0f;
    TweenRandom random_;
    std::array<std::string, 4> scrambleSets_;
};

}  // namespace Engine
