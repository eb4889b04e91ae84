#pragma once

#include <cstdint>

namespace Engine {

// Names one routine of the current Runtime's scheduler. A plain value: copying it does not
// keep the routine alive, and it stays valid (but no longer running) after the routine ends.
class CoroutineHandle {
public:
    constexpr CoroutineHandle() noexcept = default;
    constexpr explicit CoroutineHandle(std::uint64_t id) noexcept : id_(id) {}

    // False only for the default handle (and for a routine that could not be started).
    constexpr bool IsValid() const noexcept { return id_ != 0; }
    // Running includes paused and waiting routines.
    bool IsRunning() const;
    bool IsAliveAndPaused() const;

    constexpr std::uint64_t Id() const noexcept { return id_; }
    friend constexpr bool operator==(CoroutineHandle, CoroutineHandle) noexcept = default;

private:
    std::uint64_t id_ = 0;
};

}  // namespace Engine
