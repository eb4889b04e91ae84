/*
 * Turns a sprite's picture file into a GL texture on first demand and keeps the result under the
 * sprite's address. Find serves the kept entry or goes through Load, which decodes, flips and
 * premultiplies; KeepUpWithReleases prunes entries once the release count has moved. A pointer
 * from Find dies with its entry, so it must not be held across a prune or a reload.
 */
#include "engine/render/TextureCache.hpp"

#include <cstddef>
#include <cstdint>
#include <stb/stb_image.h>
#include <vector>

#include "engine/assets/Resources.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteReferences.hpp"

namespace Engine {

namespace {

// Owns the decoder's buffer, so it is freed on every way out of Load, also when allocating the
// texels throws.
struct StbPixels {
    explicit StbPixels(stbi_uc* pixels) : data(pixels) {}
    ~StbPixels() { stbi_image_free(data); }
    StbPixels(const StbPixels&) = delete;
    StbPixels& operator=(const StbPixels&) = delete;
    stbi_uc* data;
};

}  // namespace

TextureCache::TextureCache(std::filesystem::path contentRoot)
    : contentRoot_(std::move(contentRoot)), releasesSeen_(Resources::releaseCount()) {}

TextureCache::~TextureCache() = default;

const GlTexture* TextureCache::Find(const Sprite& sprite) {
    auto found = entries_.find(&sprite);
    // Compared as strings: an asset re-pointed at another file loads that file.
    if (found != entries_.end() && found->second.file.native() == sprite.file.native()) {
        return found->second.texture.get();
    }
    // The entry is stored even when Load gives nullptr; that is what stops a bad file from being
    // read again each frame.
    Entry entry{sprite.file, Load(sprite.file)};
    const GlTexture* texture = entry.texture.get();
    entries_.insert_or_assign(&sprite, std::move(entry));
    return texture;
}

void TextureCache::KeepUpWithReleases() {
    const std::uint64_t releases = Resources::releaseCount();
    if (releases == releasesSeen_) {
        return;
    }
    releasesSeen_ = releases;
    ReleaseUnreferenced(SpriteReferences::InLoadedScenes());
}

std::size_t TextureCache::ReleaseUnreferenced(const std::unordered_set<const Sprite*>& referenced) {
    // Keys are compared as addresses and not dereferenced, so an entry can go after its sprite
    // has.
    return std::erase_if(entries_, [&](const auto& entry) { return !referenced.contains(entry.first); });
}

std::unique_ptr<GlTexture> TextureCache::Load(const std::filesystem::path& file) const {
    const std::filesystem::path path = contentRoot_ / file;
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 asks for RGBA whatever the file holds, so the loops below can count on four bytes a
    // texel; channels only receives the file's own count.
    const StbPixels pixels(stbi_load(path.c_str(), &width, &height, &channels, 4));
    if (pixels.data == nullptr) {
        const char* reason = stbi_failure_reason();
        Log::Warning("Cannot read the picture " + path.string() + ": " +
                     (reason != nullptr ? reason : "unknown"));
        return nullptr;
    }
    // PNG rows run from the top, OpenGL's from the bottom: the rows are swapped as they are
    // premultiplied.
    const std::size_t rowBytes = 4 * static_cast<std::size_t>(width);
    std::vector<std::uint8_t> texels(rowBytes * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* from = pixels.data + rowBytes * static_cast<std::size_t>(row);
        std::uint8_t* to = texels.data() + rowBytes * static_cast<std::size_t>(height - 1 - row);
        for (std::size_t i = 0; i < rowBytes; i += 4) {
            const unsigned alpha = from[i + 3];
            for (std::size_t c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 =
                // 101, where plain division would give 100. Alpha 255 leaves a colour unchanged.
                to[i + c] = static_cast<std::uint8_t>((from[i + c] * alpha + 127u) / 255u);
            }
            to[i + 3] = static_cast<std::uint8_t>(alpha);
        }
    }
    return std::make_unique<GlTexture>(width, height, texels.data());
}

}  // namespace Engine
