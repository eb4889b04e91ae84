#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

// A move-only callable stored inside the object, never on the heap: tweens are recycled and
// created in hot paths, so getters, setters and callbacks must not allocate. A callable that
// does not fit is a compile error; capture a pointer to the state instead of the state. Moves are
// noexcept: a callable whose move can throw (one holding a const std::string, say) terminates
// if it ever does.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() noexcept = default;
    InlineFunction(std::nullptr_t) noexcept {}

    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, InlineFunction> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    InlineFunction(F&& callable) {  // NOLINT: implicit, so lambdas pass straight in
        using Stored = std::decay_t<F>;
        static_assert(sizeof(Stored) <= Capacity,
                      "callable too large for inline storage: capture a pointer to the state instead");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "over-aligned callable");
        static_assert(std::is_move_constructible_v<Stored>, "callable must be movable");
        ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(callable));
        ops_ = &OpsFor<Stored>;
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const noexcept { return ops_ != nullptr; }

    // Calling an empty function is a programming error; callers test it first.
    R operator()(Args... args) const { return ops_->invoke(storage_, std::forward<Args>(args)...); }

    void Reset() noexcept {
        if (ops_ != nullptr) {
            ops_->destroy(storage_);
            ops_ = nullptr;
        }
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*relocate)(void* from, void* to) noexcept;
        void (*destroy)(void*) noexcept;
    };

    template <class F>
    static R Invoke(void* target, Args&&... args) {
        return (*static_cast<F*>(target))(std::forward<Args>(args)...);
    }
    template <class F>
    static void Relocate(void* from, void* to) noexcept {
        ::new (to) F(std::move(*static_cast<F*>(from)));
        static_cast<F*>(from)->~F();
    }
    template <class F>
    static void Destroy(void* target) noexcept {
        static_cast<F*>(target)->~F();
    }
    template <class F>
    static constexpr Ops OpsFor{&Invoke<F>, &Relocate<F>, &Destroy<F>};

    void TakeFrom(InlineFunction& other) noexcept {
        if (other.ops_ != nullptr) {
            other.ops_->relocate(other.storage_, storage_);
            ops_ = other.ops_;
            other.ops_ = nullptr;
        }
    }

    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace Engine
