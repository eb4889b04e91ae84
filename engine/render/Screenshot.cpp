/*
 * Reads pixels back from OpenGL and writes them out as PNG files. ReadFramebuffer produces a
 * tightly packed RGBA image with its top row first, the layout WritePng expects. WritePng
 * validates the image and the path, encodes the whole PNG in memory and only then touches the
 * disk, so an encoding failure leaves an existing file as it was.
 */
#include "engine/render/Screenshot.hpp"

#include <algorithm>
#include <cstring>
#include <stb/stb_image_write.h>
#include <stdexcept>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/platform/FileSystem.hpp"

namespace Engine {

namespace {

[[noreturn]] void FailToWrite(const std::filesystem::path& path, std::string_view reason) {
    throw std::runtime_error(fmt::format("Cannot write screenshot {}: {}", path.string(), reason));
}

// Output callback for the PNG encoder: context is the byte vector, and each chunk is appended to
// what came before.
void AppendBytes(void* context, void* data, int size) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

}  // namespace

void CheckScreenshotPath(const std::filesystem::path& path) {
    // Nothing there is a new file; any other answer (a missing folder, no permission) the write
    // itself reports.
    if (const char* kind = FileSystem::NonRegularFileKind(path)) {
        FailToWrite(path, fmt::format("it is {}, and only a regular file is replaced", kind));
    }
}

Image ReadFramebuffer(int x, int y, int width, int height) {
    if (width <= 0) {
        throw ArgumentOutOfRangeException("width", std::to_string(width));
    }
    if (height <= 0) {
        throw ArgumentOutOfRangeException("height", std::to_string(height));
    }
    Image image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so the byte count is not computed in int.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    image.rgba.resize(rowBytes * static_cast<std::size_t>(height));

    // Leave the pack state as the caller had it.
    GLint packAlignment = 4;
    GLint packBuffer = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &packBuffer);
    // With a pixel pack buffer bound, glReadPixels would treat the pointer as an offset into that
    // buffer instead of writing to the image.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // Rows must be packed without gaps: under an alignment of 8, a row 3 pixels wide (12 bytes)
    // would be padded to 16 and the read would run past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(packBuffer));

    // GL gives the bottom row first.
    std::vector<std::uint8_t> swap(rowBytes);
    // Swaps rows from the outside in; with a height of 5, rows 0 and 4 and then 1 and 3 trade
    // places, and row 2 stays.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* upper = image.rgba.data() + static_cast<std::size_t>(top) * rowBytes;
        std::uint8_t* lower = image.rgba.data() + static_cast<std::size_t>(bottom) * rowBytes;
        std::memcpy(swap.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, swap.data(), rowBytes);
    }
    return image;
}

void WritePng(const Image& image, const std::filesystem::path& path) {
    if (image.width <= 0 || image.height <= 0) {
        FailToWrite(path, fmt::format("the image is empty ({}x{})", image.width, image.height));
    }
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    // The encoder gets only a pointer and the dimensions, so a short buffer would be read past its
    // end. A 2x3 image needs exactly 24 bytes.
    if (image.rgba.size() != expected) {
        FailToWrite(path, fmt::format("a {}x{} image needs {} bytes, it has {}", image.width, image.height,
                                      expected, image.rgba.size()));
    }
    CheckScreenshotPath(path);
    std::vector<std::uint8_t> png;
    if (stbi_write_png_to_func(&AppendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        FailToWrite(path, "the PNG encoder failed");
    }
    try {
        FileSystem::WriteFileAtomically(path, png);
    } catch (const std::filesystem::filesystem_error& error) {
        FailToWrite(path, error.code().message());
    }
}

}  // namespace Engine
