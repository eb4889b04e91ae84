/*
 * Turns JSON documents into typed assets that can refer to each other by id. Both public loaders
 * parse their whole input before handing it to Load, so a syntax error throws before any asset of
 * that input exists. Load then makes two passes: Declare creates each asset and notes it as
 * pending, and afterwards the registered read function fills it through an AssetReader. A type
 * must be registered before documents that use it are loaded.
 */
#include "engine/assets/AssetDatabase.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Engine {

namespace {

// Turns the parser's exception into a ContentError that names the file; the pointer stays empty
// because there is no field to name yet.
nlohmann::json Parse(const std::filesystem::path& file, const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        throw ContentError(file, {}, std::string("not valid JSON: ") + error.what());
    }
}

}  // namespace

void AssetDatabase::LoadFolder(const std::filesystem::path& folder) {
    // Set before loading, because AssetReader::ContentFile checks paths against this root while
    // assets are being read.
    root_ = folder;
    if (!std::filesystem::is_directory(folder)) {
        throw ContentError(folder, {},
                           std::filesystem::exists(folder) ? "the content folder is a file, not a folder"
                                                           : "the content folder does not exist");
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        // A folder named like a content file would otherwise be passed over without a word.
        if (entry.is_directory()) {
            throw ContentError(entry.path().lexically_relative(folder.parent_path()), {},
                               "a folder where a content file belongs");
        }
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order, so sorting also fixes the order in which All
    // returns assets.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::filesystem::path, nlohmann::json>> documents;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw ContentError(file, {}, "cannot be read");
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Stored names start at the content folder: with folder game/content, the file
        // game/content/a.json becomes content/a.json.
        documents.emplace_back(file.lexically_relative(folder.parent_path()), Parse(file, text.str()));
    }
    Load(std::move(documents));
}

void AssetDatabase::LoadDocuments(
    const std::vector<std::pair<std::filesystem::path, std::string>>& documents) {
    std::vector<std::pair<std::filesystem::path, nlohmann::json>> parsed;
    for (const auto& [file, text] : documents) {
        parsed.emplace_back(file, Parse(file, text));
    }
    Load(std::move(parsed));
}

void AssetDatabase::Declare(const nlohmann::json& node, std::size_t document, const std::string& pointer,
                            std::vector<Pending>& pending) {
    const std::filesystem::path& file = documents_[document].first;
    if (!node.is_object()) {
        throw ContentError(file, pointer, "expected an asset object with \"type\" and \"id\"");
    }
    const auto type = node.find("type");
    if (type == node.end() || !type->is_string()) {
        throw ContentError(file, pointer + "/type", "missing: every asset names its type");
    }
    const auto entry = types_.find(type->get<std::string>());
    if (entry == types_.end()) {
        throw ContentError(file, pointer + "/type", "unknown asset type '" + type->get<std::string>() + "'");
    }
    const auto id = node.find("id");
    if (id == node.end() || !id->is_string() || id->get<std::string>().empty()) {
        throw ContentError(file, pointer + "/id", "missing: every asset has an id");
    }
    const std::string name = id->get<std::string>();
    // The map holds assets of all types and of earlier loads, so an id clashes with those too.
    if (const auto clash = assets_.find(name); clash != assets_.end()) {
        throw ContentError(
            file, pointer + "/id",
            "the id '" + name + "' is already used in " + clash->second->sourceFile().generic_string());
    }
    std::unique_ptr<Asset> asset = entry->second.create();
    asset->id_ = name;
    asset->sourceFile_ = file;
    asset->sourcePointer_ = pointer;
    // The raw pointers here and in order_ are taken before the move below. They stay valid because
    // moving a unique_ptr leaves the object where it is.
    pending.push_back({asset.get(), &entry->second, document, pointer});
    order_.push_back(asset.get());
    assets_.emplace(name, std::move(asset));
}

void AssetDatabase::Load(std::vector<std::pair<std::filesystem::path, nlohmann::json>> documents) {
    // Documents of earlier loads stay in the list; starting here keeps them from being declared
    // again, which would report their ids as clashes.
    const std::size_t first = documents_.size();
    for (auto& document : documents) {
        documents_.push_back(std::move(document));
    }
    std::vector<Pending> pending;
    for (std::size_t d = first; d < documents_.size(); ++d) {
        const nlohmann::json& root = documents_[d].second;
        if (root.is_array()) {
            for (std::size_t i = 0; i < root.size(); ++i) {
                Declare(root[i], d, std::string(1, '/').append(std::to_string(i)), pending);
            }
        } else {
            Declare(root, d, "", pending);
        }
    }
    // All assets exist by now, so references resolve in any order. A referenced asset may still be
    // unread, so a read function can keep the pointer but not rely on the target's fields.
    for (const Pending& item : pending) {
        const nlohmann::json& root = documents_[item.document].second;
        const nlohmann::json& node =
            item.pointer.empty() ? root : root.at(nlohmann::json::json_pointer(item.pointer));
        // The reader holds references into documents_, so a read function must not start another
        // load, which could move those entries.
        item.type->read(*item.asset, AssetReader(node, documents_[item.document].first, item.pointer, *this));
    }
}

Asset* AssetDatabase::Find(std::string_view id) const {
    const auto found = assets_.find(std::string(id));
    return found == assets_.end() ? nullptr : found->second.get();
}

}  // namespace Engine
