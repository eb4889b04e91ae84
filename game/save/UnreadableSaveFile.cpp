/*
 * Picks a free name beside a save file that did not read, then either writes a copy of its bytes
 * there or moves the file itself. Both entry points walk the same numbered names and check for a
 * taken one first, but the engine call that claims the name has the last word: when it refuses,
 * the loop goes on to the next number.
 */
#include "game/save/UnreadableSaveFile.hpp"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/platform/FileSystem.hpp"

namespace {

constexpr int maximumCopies = 100;

// Appends to the full name, so Save.pso with number 2 becomes Save.pso.unreadable-2.
std::filesystem::path CopyName(const std::filesystem::path& file, int number) {
    std::filesystem::path name = file;
    name += number == 1 ? std::string(".unreadable") : ".unreadable-" + std::to_string(number);
    return name;
}

// Does not follow links, so a dangling link counts as taken, as does a name whose status cannot be
// determined.
bool Taken(const std::filesystem::path& name) {
    std::error_code ignored;
    return std::filesystem::symlink_status(name, ignored).type() != std::filesystem::file_type::not_found;
}

// An existing copy that cannot be read counts as different, so the search moves on to another
// name.
bool Holds(const std::filesystem::path& name, std::span<const std::uint8_t> bytes) {
    try {
        const std::vector<std::uint8_t> held = Engine::FileSystem::ReadFile(name);
        return std::ranges::equal(held, bytes);
    } catch (const std::filesystem::filesystem_error&) {
        return false;
    }
}

[[noreturn]] void NoFreeName(const std::filesystem::path& file) {
    throw std::filesystem::filesystem_error("no free name to keep", file,
                                            std::make_error_code(std::errc::file_exists));
}

}  // namespace

std::filesystem::path UnreadableSaveFile::KeepCopy(const std::filesystem::path& file,
                                                   std::span<const std::uint8_t> bytes) {
    for (int number = 1; number <= maximumCopies; ++number) {
        const std::filesystem::path name = CopyName(file, number);
        if (Taken(name)) {
            if (Holds(name, bytes)) {
                return name;
            }
            continue;
        }
        if (Engine::FileSystem::WriteNewFile(name, bytes)) {
            return name;
        }
    }
    NoFreeName(file);
}

std::filesystem::path UnreadableSaveFile::MoveAside(const std::filesystem::path& file) {
    for (int number = 1; number <= maximumCopies; ++number) {
        const std::filesystem::path name = CopyName(file, number);
        if (!Taken(name) && Engine::FileSystem::MoveToNewPath(file, name)) {
            return name;
        }
    }
    NoFreeName(file);
}
