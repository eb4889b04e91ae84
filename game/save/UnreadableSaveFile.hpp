#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Keeps a save file that could not be read out of harm's way, beside it, under the first free name
// of "<file>.unreadable", "<file>.unreadable-2", ... An existing copy is never overwritten.
// Failures throw std::filesystem::filesystem_error.
class UnreadableSaveFile {
public:
    // Writes the bytes under a free name, or answers the existing copy that holds the same bytes
    // (a file that failed to read in an earlier run too).
    static std::filesystem::path KeepCopy(const std::filesystem::path& file,
                                          std::span<const std::uint8_t> bytes);

    // Moves the file itself to a free name: for a file whose bytes cannot even be read.
    static std::filesystem::path MoveAside(const std::filesystem::path& file);
};
