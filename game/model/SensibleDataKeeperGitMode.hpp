#pragma once

#include <cstdint>

// Whether the live progress has been matched with the save file.
enum class SensibleDataKeeperGitMode : std::int32_t {
    UnCommittedChanges = -1,
    CommitAndPush = 0,
    UnCommittedButQueueCommitAndPush = 1,
};
