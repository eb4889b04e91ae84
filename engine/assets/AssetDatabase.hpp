#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Asset.hpp"
#include "engine/assets/AssetReader.hpp"

namespace Engine {

// Every data asset of the game, loaded from the JSON files of a content folder. A file holds
// one asset object or an array of them; each has a "type" and an "id" (unique over all types).
// Loading runs in two passes so assets can refer to each other by id in any order: all assets
// are created first, then each is read. Any problem is a ContentError naming file and field.
class AssetDatabase {
public:
    // Registers how to read the assets of one "type".
    template <class T>
    void RegisterType(std::string typeName, std::function<void(T&, const AssetReader&)> read) {
        types_[typeName] = TypeEntry{[] { return std::make_unique<T>(); },
                                     [read = std::move(read)](Asset& asset, const AssetReader& reader) {
                                         read(static_cast<T&>(asset), reader);
                                     }};
    }

    // Loads every *.json file under the folder (sorted, so errors come in a stable order).
    void LoadFolder(const std::filesystem::path& folder);
    // Sets the folder relative file paths inside assets start from (LoadFolder sets it).
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }
    // Loads documents given as text (tests); file is the name used in messages.
    void LoadDocuments(const std::vector<std::pair<std::filesystem::path, std::string>>& documents);

    Asset* Find(std::string_view id) const;

    template <class T>
    T* Find(std::string_view id) const {
        return dynamic_cast<T*>(Find(id));
    }

    // The asset of type T with that id; ContentError when absent.
    template <class T>
    T& Get(std::string_view id) const {
        T* found = Find<T>(id);
        if (found == nullptr) {
            throw ContentError(root_, {}, "no asset '" + std::string(id) + "' of the expected type");
        }
        return *found;
    }

    // Every asset of type T, in load order.
    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> result;
        for (const auto& asset : order_) {
            if (T* typed = dynamic_cast<T*>(asset)) {
                result.push_back(typed);
            }
        }
        return result;
    }

    const std::filesystem::path& root() const { return root_; }
    std::size_t size() const { return assets_.size(); }

private:
    struct TypeEntry {
        std::function<std::unique_ptr<Asset>()> create;
        std::function<void(Asset&, const AssetReader&)> read;
    };
    struct Pending {
        Asset* asset;
        const TypeEntry* type;
        std::size_t document;
        std::string pointer;
    };

    void Load(std::vector<std::pair<std::filesystem::path, nlohmann::json>> documents);
    void Declare(const nlohmann::json& node, std::size_t document, const std::string& pointer,
                 std::vector<Pending>& pending);

    std::unordered_map<std::string, TypeEntry> types_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    std::vector<Asset*> order_;
    std::vector<std::pair<std::filesystem::path, nlohmann::json>> documents_;
    std::filesystem::path root_;
};

}  // namespace Engine
