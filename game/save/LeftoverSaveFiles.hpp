#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

class SensibleDataOnServerSettings;

// Settles the temporary files that saves interrupted before their rename (a killed process, a
// power cut) left beside the save file. Run at start, only by the instance that holds the data
// folder's lock, so none of them belongs to a save still under way.
class LeftoverSaveFiles {
public:
    struct Outcome {
        // The leftover that became the save file.
        std::optional<std::filesystem::path> adopted;
        // Where the bytes of a save file that did not read whole were kept before it was replaced.
        std::optional<std::filesystem::path> unreadableCopy;
        std::size_t removed = 0;
    };

    // The newest leftover that reads whole and is not older than the save file completes its
    // rename: its writer flushed it and died before putting it in place, so it is the latest
    // progress. Saves follow one another, so a leftover written in the same clock tick as the save
    // file is still the later one. Every other leftover (torn, older) is removed. Failures throw.
    static Outcome Settle(const std::filesystem::path& file, const SensibleDataOnServerSettings& defaults);
};
