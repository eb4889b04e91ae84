/*
 * Checks an address, turns it into something the desktop opener can take, and starts that opener.
 * OpenURL drives it: Problem gives a reason to refuse or nothing, Target builds the final string,
 * and then the current Runtime's launcher runs, or StartOpener when none is set. Web addresses are
 * judged by their text alone, while shipped pages are resolved on disk and compared with the
 * content folder.
 */
#include "engine/platform/UrlOpener.hpp"

#include <algorithm>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/Log.hpp"

extern char** environ;

namespace Engine {

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

// Printable ASCII without the characters that end or quote an address elsewhere.
bool SafeAddressCharacter(char c) {
    // This holds whether char is signed or not: bytes from 0x80 up are either negative and fail
    // the first test, or too large and fail the second.
    return c > ' ' && c < 0x7f && c != '"' && c != '\'' && c != '\\' && c != '<' && c != '>' && c != '`';
}

// The address must contain "://", which Problem ensures by testing the prefix first; without it
// the offset below would wrap round.
std::optional<std::string> WebProblem(std::string_view address) {
    const std::size_t schemeEnd = address.find("://");
    const std::string_view rest = address.substr(schemeEnd + 3);
    for (const char c : address) {
        if (!SafeAddressCharacter(c)) {
            return "it holds a space, a quote or a character outside printable ASCII";
        }
    }
    // With no slash, question mark or hash the host is the whole rest. For a rest of "a.b/c@d" the
    // host is "a.b", so an @ in the path is accepted.
    const std::size_t hostEnd = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, hostEnd);
    if (host.empty() || host.find('@') != std::string_view::npos) {
        return "it names no host (or carries a user name)";
    }
    return std::nullopt;
}

// True means only that the process started, not that a page appeared; the opener's exit status is
// collected and dropped.
bool StartOpener(const std::string& target) {
    std::string program = "xdg-open";
    std::string argument = target;
    // The argument list needs writable strings and a closing null. Both strings are locals, so the
    // pointers stay valid through the spawn call.
    std::vector<char*> arguments{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ) != 0) {
        return false;
    }
    // The opener hands the page to the browser and ends; its exit is collected so it leaves no zombie.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace

std::optional<std::string> UrlOpener::Problem(std::string_view address,
                                              const std::filesystem::path& shippedFolder) {
    if (address.empty()) {
        return "the address is empty";
    }
    if (StartsWith(address, "http://") || StartsWith(address, "https://")) {
        return WebProblem(address);
    }
    if (address.find("://") != std::string_view::npos || address.find(':') != std::string_view::npos) {
        return "only http and https addresses, or pages shipped with the game, are opened";
    }
    const std::filesystem::path relative{std::string(address)};
    if (relative.is_absolute()) {
        return "a shipped page is named relative to the content folder";
    }
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(shippedFolder, error);
    // Resolves ".." and symbolic links before the comparison. A missing page is no error at this
    // step; the regular file test below refuses it.
    const std::filesystem::path page = std::filesystem::weakly_canonical(shippedFolder / relative, error);
    if (error) {
        return "the page cannot be found: " + error.message();
    }
    // Compares whole path components, not characters: for folder /game/content, the page
    // /game/content-old/a.html differs at the third name and is refused, though its text begins
    // the same.
    const auto [folderEnd, pageAt] = std::mismatch(folder.begin(), folder.end(), page.begin(), page.end());
    if (folderEnd != folder.end()) {
        return "the page lies outside the content folder";
    }
    // The folder itself, named by ".", passes the test above and is stopped here.
    if (!std::filesystem::is_regular_file(page, error)) {
        return "no page is shipped there";
    }
    return std::nullopt;
}

std::optional<std::string> UrlOpener::Target(std::string_view address,
                                             const std::filesystem::path& shippedFolder) {
    if (Problem(address, shippedFolder)) {
        return std::nullopt;
    }
    if (StartsWith(address, "http://") || StartsWith(address, "https://")) {
        return std::string(address);
    }
    std::string target = "file://";
    target.append(std::filesystem::weakly_canonical(shippedFolder / std::string(address)).string());
    return target;
}

bool UrlOpener::OpenURL(std::string_view address, const std::filesystem::path& shippedFolder) {
    if (const auto problem = Problem(address, shippedFolder)) {
        Log::Warning(std::string("Not opening '").append(address).append("': ").append(*problem));
        return false;
    }
    // Target repeats the check with the same arguments, so it is dereferenced only after Problem
    // has found nothing wrong.
    const std::string target = *Target(address, shippedFolder);
    const auto& launcher = Runtime::Current().GetSubsystem<UrlOpenerState>().launcher;
    const bool started = launcher ? launcher(target) : StartOpener(target);
    if (!started) {
        Log::Warning(std::string("The browser could not be started for '").append(target).append("'"));
    }
    return started;
}

void UrlOpener::SetLauncher(std::function<bool(const std::string&)> launcher) {
    Runtime::Current().GetSubsystem<UrlOpenerState>().launcher = std::move(launcher);
}

}  // namespace Engine
