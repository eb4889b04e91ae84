/*
 * Checks the two halves of taking a screenshot: reading framebuffer pixels into an Image whose
 * rows run from the top, and writing that Image to disk as a PNG. The reading tests paint a known
 * two-colour picture in SetUp and probe it around its edges. The writing tests need no GL context:
 * they make patterned images, write them, decode the files with stb_image and compare the bytes.
 * They also check the folder afterwards, since a write must either replace the file as a whole or
 * leave things as they were.
 */
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stb/stb_image.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "engine/platform/FileSystem.hpp"
#include "engine/render/Screenshot.hpp"
#include "tests/engine/platform/OffscreenFixture.hpp"
#include "tests/support/TemporaryFolder.hpp"

using namespace Engine;

namespace {

constexpr Color32 kBackground{0, 0, 255, 255};
constexpr Color32 kQuadrant{255, 255, 0, 255};

std::string Describe(Color32 c) {
    return std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b) + ',' +
           std::to_string(c.a);
}

// A 64x32 framebuffer: blue, with its bottom-left 32x16 quadrant yellow (GL coordinates).
class ScreenshotRead : public EngineTests::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the parent's SetUp only returns from that function, so it has to be tested
        // here; without a context the GL calls below must not run.
        if (IsSkipped()) {
            return;
        }
        // glClear obeys the scissor box, so scissoring has to be off for the blue to reach the
        // whole framebuffer, then on to confine the yellow to one quadrant.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 32, 16);
        glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

TEST_F(ScreenshotRead, TheBottomLeftQuadrantLandsAtTheImagesBottomLeft) {
    const Image image = ReadFramebuffer(0, 0, 64, 32);
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 32);
    ASSERT_EQ(image.rgba.size(), 64u * 32u * 4u);
    // Image rows count from the top: GL row 0 is image row 31, the quadrant is rows 16..31.
    const struct {
        int x, y;
        Color32 expected;
    } probes[] = {{0, 31, kQuadrant},    {31, 16, kQuadrant},   {0, 0, kBackground},  {32, 31, kBackground},
                  {31, 15, kBackground}, {63, 31, kBackground}, {63, 0, kBackground}, {15, 24, kQuadrant}};
    for (const auto& p : probes) {
        EXPECT_EQ(image.PixelAt(p.x, p.y), p.expected)
            << '(' << p.x << ", " << p.y << ") is " << Describe(image.PixelAt(p.x, p.y));
    }
}

TEST_F(ScreenshotRead, ARectangleIsReadFromItsBottomLeftCorner) {
    // The rectangle (24, 8) 16x16 straddles the quadrant's corner at (32, 16): its bottom-left
    // 8x8 (image rows 8..15, columns 0..7) is yellow, the rest blue.
    const Image image = ReadFramebuffer(24, 8, 16, 16);
    ASSERT_EQ(image.width, 16);
    ASSERT_EQ(image.height, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The read covers GL columns 24 to 39 and rows 8 to 23. The yellow ends before column
            // 32 and row 16, which leaves 32 - 24 = 8 columns on the left and 16 - 8 = 8 rows at
            // the bottom.
            const Color32 expected = (x < 8 && y >= 8) ? kQuadrant : kBackground;
            ASSERT_EQ(image.PixelAt(x, y), expected) << '(' << x << ", " << y << ')';
        }
    }
}

TEST_F(ScreenshotRead, LeavesThePackAlignmentAsItWas) {
    // A row of 33 pixels takes 132 bytes, which an alignment of 8 would pad to 136. The read has
    // to pack its rows tightly and then put the caller's value back.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    // An odd width: with 4-byte rows padded to 8 the rows would shear.
    const Image image = ReadFramebuffer(0, 0, 33, 17);
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    // Of the 17 rows read, image row 16 is GL row 0, inside the quadrant, and image row 0 is GL
    // row 16, just above it.
    EXPECT_EQ(image.PixelAt(31, 16), kQuadrant);
    EXPECT_EQ(image.PixelAt(32, 16), kBackground);
    EXPECT_EQ(image.PixelAt(0, 0), kBackground);
}

TEST(ScreenshotImage, PixelAtRefusesPointsOutside) {
    Image image;
    image.width = 3;
    image.height = 2;
    image.rgba.assign(3 * 2 * 4, 7);
    // Each point is one step past one edge of the 3 by 2 image, so a limit that is off by one
    // shows.
    const struct { int x, y; } outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}};
    for (const auto& p : outside) {
        EXPECT_THROW(image.PixelAt(p.x, p.y), ArgumentOutOfRangeException) << p.x << ", " << p.y;
    }
    EXPECT_EQ(image.PixelAt(2, 1), (Color32{7, 7, 7, 7}));
}

// Every byte differs from its neighbours, alpha included, so a swapped channel, a flipped row or a
// dropped alpha shows.
Image Pattern(int width, int height, int seed) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < image.rgba.size(); ++i) {
        // Neighbours differ by 37 modulo 251, and as 251 is prime the values repeat only after 251
        // bytes. With seed 1 the bytes begin 101, 138, 175, 212, 249, 35.
        image.rgba[i] = static_cast<std::uint8_t>((i * 37 + static_cast<std::size_t>(seed) * 101) % 251);
    }
    return image;
}

Image ReadPng(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = FileSystem::ReadFile(path);
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking stb for 4 channels gives RGBA whatever the file holds, so the sizes below can count 4
    // bytes a pixel. The buffer belongs to stb and is released with stbi_image_free, also when an
    // exception leaves this function.
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4),
        stbi_image_free);
    if (pixels == nullptr) {
        throw std::runtime_error("not a PNG stb can read: " + path.string());
    }
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels.get(),
                      pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return image;
}

TEST(ScreenshotPng, WrittenPixelsReadBackAndReplaceTheOldFile) {
    const TestSupport::TemporaryFolder folder("screenshot-roundtrip");
    const auto file = folder.path() / "shot.png";
    const Image sizes[] = {Pattern(1, 1, 1), Pattern(7, 3, 2), Pattern(40, 71, 3)};
    // Just before the finished PNG takes the screenshot's name, the name still holds the last one.
    std::vector<std::uint8_t> previous;
    int replacements = 0;
    // The hook refers to locals of this test. This guard is declared after the variables it counts
    // and compares with, so it clears the hook before they go, even when an ASSERT returns early.
    struct HookReset {
        ~HookReset() { FileSystem::SetBeforeReplaceHook(nullptr); }
    } hookReset;
    FileSystem::SetBeforeReplaceHook([&](const std::filesystem::path& temporary) {
        ++replacements;
        EXPECT_EQ(temporary.parent_path(), folder.path());
        EXPECT_NE(temporary, file);
        // previous is empty only until the first write has finished; from then on the hook must
        // find the old picture complete under the final name.
        if (previous.empty()) {
            EXPECT_FALSE(std::filesystem::exists(file));
        } else {
            EXPECT_EQ(FileSystem::ReadFile(file), previous);
        }
    });
    for (const Image& written : sizes) {
        WritePng(written, file);
        // Taken after the write, for the hook to compare with during the next one.
        previous = FileSystem::ReadFile(file);
        const Image read = ReadPng(file);
        ASSERT_EQ(read.width, written.width);
        ASSERT_EQ(read.height, written.height);
        EXPECT_EQ(read.rgba, written.rgba) << written.width << 'x' << written.height;
        // Only the screenshot is left: the temporary file it was written to was renamed.
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            EXPECT_EQ(entry.path().filename(), "shot.png");
            ++entries;
        }
        EXPECT_EQ(entries, 1);
    }
    // One replacement for each of the three sizes; it also proves that the hook's checks ran.
    EXPECT_EQ(replacements, 3);
}

TEST(ScreenshotPng, AFailedWriteNamesThePathAndLeavesNothing) {
    const TestSupport::TemporaryFolder folder("screenshot-unwritable");
    const auto aFolder = folder.path() / "taken";
    std::filesystem::create_directories(aFolder / "inside");
    const auto aFile = folder.path() / "plain";
    FileSystem::WriteFileAtomically(aFile, std::vector<std::uint8_t>{1, 2, 3});
    // Three ways to fail: the parent folder does not exist, the path is itself a folder, and the
    // parent is a plain file.
    const std::filesystem::path paths[] = {folder.path() / "missing" / "shot.png", aFolder,
                                           aFile / "shot.png"};
    for (const auto& path : paths) {
        try {
            WritePng(Pattern(4, 4, 0), path);
            ADD_FAILURE() << "wrote " << path;
        } catch (const std::runtime_error& error) {
            const std::string message = error.what();
            // rfind with start position 0 can match only at the beginning, so this tests a prefix.
            // The next check asks for some reason after the colon.
            EXPECT_EQ(message.rfind("Cannot write screenshot " + path.string() + ": ", 0), 0u) << message;
            EXPECT_GT(message.size(), ("Cannot write screenshot " + path.string() + ": ").size()) << message;
        }
    }
    // No temporary file is left behind either.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    // Only taken and plain remain, the two entries made above.
    EXPECT_EQ(entries, 2);
    EXPECT_TRUE(std::filesystem::is_directory(aFolder / "inside"));
    EXPECT_EQ(FileSystem::ReadFile(aFile), (std::vector<std::uint8_t>{1, 2, 3}));
}

// A listening-free Unix socket bound at path; the socket file stays after the descriptor closes.
void MakeSocketFile(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The strict comparison keeps room for the terminating zero. The address was zeroed at its
    // declaration, so the copy below ends in one without adding it.
    ASSERT_LT(path.string().size(), sizeof address.sun_path) << path;
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::close(fd);
    // Checked after the close, so a failed bind does not leak the descriptor.
    ASSERT_EQ(bound, 0) << path;
}

TEST(ScreenshotPng, OnlyARegularFileOrANewPathIsWritten) {
    const TestSupport::TemporaryFolder folder("screenshot-kinds");
    const auto target = folder.path() / "target.png";
    FileSystem::WriteFileAtomically(target, std::vector<std::uint8_t>{4, 5, 6});
    const auto pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto socket = folder.path() / "socket";
    MakeSocketFile(socket);
    const auto directory = folder.path() / "directory";
    std::filesystem::create_directory(directory);
    // The link points to a regular file, yet it must be refused: what counts is the path itself,
    // not what it leads to.
    const auto link = folder.path() / "link.png";
    std::filesystem::create_symlink(target, link);
    const auto danglingLink = folder.path() / "dangling.png";
    std::filesystem::create_symlink(folder.path() / "nothing.png", danglingLink);
    const struct {
        std::filesystem::path path;
        std::filesystem::file_type type;
        const char* kind;
    } refused[] = {
        {pipe, std::filesystem::file_type::fifo, "a named pipe"},
        {socket, std::filesystem::file_type::socket, "a socket"},
        {directory, std::filesystem::file_type::directory, "a directory"},
        {link, std::filesystem::file_type::symlink, "a symbolic link"},
        {danglingLink, std::filesystem::file_type::symlink, "a symbolic link"},
    };
    for (const auto& c : refused) {
        const std::string expected = "Cannot write screenshot " + c.path.string() + ": it is " + c.kind +
                                     ", and only a regular file is replaced";
        // The early check and the write itself have to refuse the same paths with the same words,
        // so a bad path can be reported before any picture is drawn.
        for (const bool early : {true, false}) {
            try {
                if (early) {
                    CheckScreenshotPath(c.path);
                } else {
                    WritePng(Pattern(2, 2, 0), c.path);
                }
                ADD_FAILURE() << "accepted " << c.path << (early ? " before the run" : " as the picture");
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(error.what(), expected);
            }
            // symlink_status does not follow links, so a link that had been replaced by a regular
            // file would be noticed.
            EXPECT_EQ(std::filesystem::symlink_status(c.path).type(), c.type) << c.path;
        }
    }
    // Nothing may have been written through the refused paths either: the folder is empty, the
    // dangling link's target was not created and target still holds its three bytes.
    EXPECT_TRUE(std::filesystem::is_empty(directory));
    EXPECT_EQ(std::filesystem::read_symlink(link), target);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "nothing.png"));
    EXPECT_EQ(FileSystem::ReadFile(target), (std::vector<std::uint8_t>{4, 5, 6}));

    const auto fresh = folder.path() / "fresh.png";
    for (const auto& path : {target, fresh}) {
        EXPECT_NO_THROW(CheckScreenshotPath(path)) << path;
        WritePng(Pattern(3, 2, 5), path);
        EXPECT_EQ(ReadPng(path).rgba, Pattern(3, 2, 5).rgba) << path;
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), std::filesystem::file_type::regular) << path;
    }
    // Nothing but what the test made, the two pictures included: no temporary file stayed behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    // The seven are target, pipe, socket, directory, the two links and fresh.
    EXPECT_EQ(entries, 7);
}

TEST(ScreenshotPng, AnImageWhosePixelsDoNotMatchItsSizeIsRefused) {
    const TestSupport::TemporaryFolder folder("screenshot-malformed");
    const auto file = folder.path() / "shot.png";
    // A 4 by 4 image needs 64 bytes; dropping one leaves 63. The second image has no pixels at
    // all, and must be refused as well.
    Image shortOne = Pattern(4, 4, 0);
    shortOne.rgba.pop_back();
    Image empty;
    for (const Image& image : {shortOne, empty}) {
        EXPECT_THROW(WritePng(image, file), std::runtime_error) << image.width << 'x' << image.height;
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
