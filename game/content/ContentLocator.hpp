#pragma once

#include <filesystem>
#include <vector>

// Where the shipped content is when no --content folder is given. Every place is relative to the
// executable, so a build tree, an installed prefix and a prefix moved elsewhere all work and no
// path of the build machine is baked into the binary: a content/ folder beside the executable
// (the build tree, where the build links it in), then the prefix's data folder
// (../share/pillarhop from bin/).
class ContentLocator {
public:
    // The folders looked at, in order, for an executable in executableFolder.
    static std::vector<std::filesystem::path> Candidates(const std::filesystem::path& executableFolder);

    // The first of the candidates that is a folder. A std::runtime_error naming every place looked
    // at when there is none, so a broken install says where it expected its files.
    static std::filesystem::path Find(const std::filesystem::path& executableFolder);

    // The folder of the running executable itself (symbolic links to it followed), whatever the
    // working folder or the name it was started by.
    static std::filesystem::path ExecutableFolder();
};
