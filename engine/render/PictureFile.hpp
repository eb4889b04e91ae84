#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace Engine {

// Why a file cannot be drawn as a sprite's picture: it is not a PNG, or its header does not
// read. Nothing when it is a PNG whose header stb reads. The content reader asks at load, so a
// broken picture stops the start instead of drawing nothing later.
std::optional<std::string> PngProblem(const std::filesystem::path& file);

// Width and height of a PNG that PngProblem accepts; nothing otherwise.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file);

}  // namespace Engine
