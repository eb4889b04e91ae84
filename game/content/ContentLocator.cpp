/*
 * Builds the list of folders that may hold the content from the executable's own folder and picks
 * the first one that is a directory. Both steps that can fail throw a runtime_error that points
 * the player to --content.
 */
#include "game/content/ContentLocator.hpp"

#include <stdexcept>
#include <string>
#include <system_error>

std::vector<std::filesystem::path> ContentLocator::Candidates(const std::filesystem::path& executableFolder) {
    // Works on the text alone, without touching the disk: /usr/bin joined with ../share/pillarhop
    // becomes /usr/share/pillarhop.
    return {(executableFolder / "content").lexically_normal(),
            (executableFolder / PILLARHOP_INSTALLED_CONTENT_DIR).lexically_normal()};
}

std::filesystem::path ContentLocator::Find(const std::filesystem::path& executableFolder) {
    const std::vector<std::filesystem::path> candidates = Candidates(executableFolder);
    std::string tried;
    for (const auto& candidate : candidates) {
        // With an error code, a missing or unreadable candidate counts as no folder instead of
        // throwing.
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
        tried.append(tried.empty() ? "" : ", ").append(candidate.string());
    }
    throw std::runtime_error("no content folder found (looked in " + tried +
                             "); give one with --content DIR");
}

std::filesystem::path ContentLocator::ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::runtime_error("cannot tell where the game's executable is (/proc/self/exe: " +
                                 error.message() + "); give the content folder with --content DIR");
    }
    return executable.parent_path();
}
