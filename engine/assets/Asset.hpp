#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Base of every data asset: its id (the name others refer to it by) and the file it came from.
class Asset {
public:
    virtual ~Asset() = default;

    const std::string& id() const { return id_; }
    // The asset's name, as the authoring tool shows it (the id).
    const std::string& name() const { return id_; }
    const std::filesystem::path& sourceFile() const { return sourceFile_; }
    const std::string& sourcePointer() const { return sourcePointer_; }

private:
    friend class AssetDatabase;
    std::string id_;
    std::filesystem::path sourceFile_;
    std::string sourcePointer_;
};

}  // namespace Engine
