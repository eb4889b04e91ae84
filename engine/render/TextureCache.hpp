#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/render/GlTexture.hpp"

namespace Engine {

class Sprite;

// The textures of the sprites' pictures, each read from its PNG in the content folder the first
// time it is drawn and kept until the cache goes. Texels are premultiplied by their alpha (in the
// colours as stored), so blending and mipmaps never bleed the colour of transparent texels.
// Needs a current context.
class TextureCache {
public:
    explicit TextureCache(std::filesystem::path contentRoot);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr when the picture cannot be read: that is logged once as a warning, and the sprite
    // is not tried again (until it names another file).
    const GlTexture* Find(const Sprite& sprite);

    // After a release of unused assets (Resources): drops the textures of the pictures nothing in a
    // loaded scene names any more. Called before a frame is drawn; cheap when nothing was released.
    void KeepUpWithReleases();
    // Drops every texture whose sprite is not in referenced; how many went.
    std::size_t ReleaseUnreferenced(const std::unordered_set<const Sprite*>& referenced);
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::filesystem::path file;
        std::unique_ptr<GlTexture> texture;
    };

    std::unique_ptr<GlTexture> Load(const std::filesystem::path& file) const;

    std::filesystem::path contentRoot_;
    std::unordered_map<const Sprite*, Entry> entries_;
    std::uint64_t releasesSeen_;
};

}  // namespace Engine
