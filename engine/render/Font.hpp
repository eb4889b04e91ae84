#pragma once

#include <filesystem>

#include "engine/assets/Asset.hpp"

namespace Engine {

// The typeface of the screen texts: a TrueType file of the content folder.
class Font : public Asset {
public:
    // Path relative to the content folder.
    std::filesystem::path file;
};

}  // namespace Engine
