#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <system_error>
#include <vector>

namespace Engine {

// Whole-file reads and writes that a crash or a power loss cannot leave half done. Failures throw
// std::filesystem::filesystem_error naming the path and the system's reason.
class FileSystem {
public:
    // Replaces (or creates) the file: the bytes go to a temporary file in the same folder, which is
    // flushed to disk and renamed over path; then the folder is flushed so the rename lasts. Until
    // the rename the old file is untouched; on failure the temporary file is removed. A symbolic link
    // at path is written through: the file it names (made when missing) is replaced, from a
    // temporary file beside that file, and the link stays as it is.
    static void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // The file path names once symbolic links are followed (path itself when it is no link).
    static std::filesystem::path LinkTarget(const std::filesystem::path& path);

    // The temporary files of WriteFileAtomically beside path's target ("<name>.tmp-<process>-<n>")
    // that a process which ended before its rename left behind, in name order.
    static std::vector<std::filesystem::path> LeftoverTemporaries(const std::filesystem::path& path);

    // Ends what WriteFileAtomically began with this temporary file: flushes it to disk, renames it
    // over path's target and flushes the folder.
    static void CompleteReplacement(const std::filesystem::path& temporary,
                                    const std::filesystem::path& path);

    // Why files cannot be made, replaced and removed in folder (made when missing): empty when they
    // can. The reasons: the folder cannot be made, is not a folder, or may not be written.
    static std::error_code FolderWriteError(const std::filesystem::path& folder);

    // Writes a new file flushed to disk, or answers false when something already exists at path.
    static bool WriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Renames from to to, or answers false when something already exists at to.
    static bool MoveToNewPath(const std::filesystem::path& from, const std::filesystem::path& to);

    static std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path);

    // What stands at path when it is something a written file must not replace, in the words of an
    // error message ("a named pipe", "a directory", "a symbolic link", ...); null for a regular
    // file or nothing. Links are not followed.
    static const char* NonRegularFileKind(const std::filesystem::path& path);

    // Runs when the temporary file of WriteFileAtomically is complete on disk, just before it
    // replaces its target: tests stand a crash or a failure at that moment on it. Unset in the game.
    static void SetBeforeReplaceHook(std::function<void(const std::filesystem::path& temporary)> hook);
};

}  // namespace Engine
