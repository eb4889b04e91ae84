#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.hpp"

namespace Engine {

// Opens a web page in the desktop's browser. Only two kinds of address are opened: an http or
// https address (a host, then printable characters without spaces or quotes), or a page shipped
// in the content folder, named by a path relative to it that stays inside it. The opener is started
// directly (xdg-open, through posix_spawnp, no shell), so nothing in the address is ever read as a
// command.
class UrlOpener {
public:
    // Why the address would not be opened, or nothing when it would.
    static std::optional<std::string> Problem(std::string_view address,
                                              const std::filesystem::path& shippedFolder);
    // What the opener is given: the address itself, or the shipped page as a file:// address.
    static std::optional<std::string> Target(std::string_view address,
                                             const std::filesystem::path& shippedFolder);
    // Opens the address; false (with a warning naming the reason) when it is refused or the opener
    // could not be started.
    static bool OpenURL(std::string_view address, const std::filesystem::path& shippedFolder);

    // Replaces what starts the opener for this Runtime (tests); it gets the target and answers
    // whether it started. Null restores xdg-open.
    static void SetLauncher(std::function<bool(const std::string&)> launcher);
};

// The launcher of one Runtime.
struct UrlOpenerState : Subsystem {
    explicit UrlOpenerState(Runtime&) {}
    std::function<bool(const std::string&)> launcher;
};

}  // namespace Engine
