/*
 * Checks PNG files by signature and header, and reads their size, without decoding pixels.
 */
#include "engine/render/PictureFile.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stb/stb_image.h>

namespace Engine {

std::optional<std::string> PngProblem(const std::filesystem::path& file) {
    static constexpr std::array<char, 8> signature{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "it cannot be read";
    }
    std::array<char, 8> start{};
    in.read(start.data(), start.size());
    // The signature is tested first because stb also reads other image formats. A file shorter
    // than eight bytes fails on the count.
    if (in.gcount() != static_cast<std::streamsize>(start.size()) || start != signature) {
        return "it is not a PNG file";
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Only the header is parsed, so damaged pixel data further on goes unnoticed here.
    if (stbi_info(file.c_str(), &width, &height, &channels) == 0) {
        const char* reason = stbi_failure_reason();
        return std::string("its PNG header does not read (") + (reason != nullptr ? reason : "unknown") + ")";
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    if (PngProblem(file)) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // PngProblem has just read this same header successfully; this second pass fetches the
    // numbers.
    stbi_info(file.c_str(), &width, &height, &channels);
    return std::pair{width, height};
}

}  // namespace Engine
