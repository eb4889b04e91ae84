#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace Engine {

// Authored content that breaks what the code relies on. It names the file, the JSON pointer
// of the offending field and what is wrong, so the message alone leads to the fix.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::filesystem::path& file, const std::string& pointer, const std::string& problem)
        : std::runtime_error(file.generic_string() + (pointer.empty() ? "" : " at " + pointer) + ": " +
                             problem),
          file_(file),
          pointer_(pointer),
          problem_(problem) {}

    const std::filesystem::path& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path file_;
    std::string pointer_;
    std::string problem_;
};

}  // namespace Engine
