#pragma once

#include <filesystem>

#include "engine/assets/Asset.hpp"

namespace Engine {

// A picture: a PNG file of the content folder.
class Sprite : public Asset {
public:
    // Path relative to the content folder.
    std::filesystem::path file;
};

}  // namespace Engine
