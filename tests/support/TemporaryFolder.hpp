#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace TestSupport {

// A fresh folder under the system's temporary folder, removed with everything in it. mkdtemp picks
// a name no other process holds, so tests running side by side (and other checkouts' test runs on
// the same machine) never share a folder.
class TemporaryFolder {
public:
    explicit TemporaryFolder(std::string_view purpose = "test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("pillarhop-" + std::string(purpose) + "-XXXXXX"))
                .string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot make a temporary folder from " + pattern);
        }
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace TestSupport
