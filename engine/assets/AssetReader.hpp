#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentError.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Vector2.hpp"
#include "engine/core/Vector3.hpp"

namespace Engine {

class Asset;
class AssetDatabase;

// Reads one JSON object of a content file. Every authored value is required: a missing key or
// a value of the wrong type is a ContentError naming the file and the field's JSON pointer.
class AssetReader {
public:
    AssetReader(const nlohmann::json& node, const std::filesystem::path& file, std::string pointer,
                const AssetDatabase& database)
        : node_(node), file_(file), pointer_(std::move(pointer)), database_(database) {}

    bool Has(std::string_view key) const { return node_.is_object() && node_.contains(key); }
    bool IsNull(std::string_view key) const { return Has(key) && node_.at(std::string(key)).is_null(); }

    float Float(std::string_view key) const;
    // Range-checked numbers: a value outside fails naming the field and the range.
    float PositiveFloat(std::string_view key) const;
    float NonNegativeFloat(std::string_view key) const;
    int Int(std::string_view key) const;
    // A whole number of minimum or more; below it fails with `meaning` when one is given.
    int IntAtLeast(std::string_view key, int minimum, std::string_view meaning = {}) const;
    bool Bool(std::string_view key) const;
    std::string String(std::string_view key) const;
    // A file of the content folder named by a path relative to it: the path as written. Fails
    // when nothing is there or a folder is; `what` names the kind of file in the message.
    std::filesystem::path ContentFile(std::string_view key, std::string_view what) const;
    Vector2 Vector2Value(std::string_view key) const;
    Vector3 Vector3Value(std::string_view key) const;
    // "#rrggbb" or "#rrggbbaa".
    Color ColorValue(std::string_view key) const;

    // A value named by one of the names of the table ("Story", "Endless", ...): a range of
    // (value, name) pairs.
    template <class Names>
    auto Enum(std::string_view key, const Names& names) const {
        const std::string text = String(key);
        for (const auto& [value, name] : names) {
            if (name == text) {
                return value;
            }
        }
        std::string known;
        for (const auto& entry : names) {
            known += (known.empty() ? "" : ", ") + std::string(entry.second);
        }
        Fail(key, "'" + text + "' is not one of " + known);
    }

    AssetReader Object(std::string_view key) const;
    // Each element of an array, as a reader.
    std::vector<AssetReader> Array(std::string_view key) const;
    // Each member of an object, as (name, reader).
    std::vector<std::pair<std::string, AssetReader>> Members(std::string_view key) const;

    // The asset of type T with the id found under key. Null in JSON gives nullptr when
    // allowNone, else an error; an unknown id or an asset of another type is an error.
    template <class T>
    T* Reference(std::string_view key, bool allowNone = false) const {
        return Resolve<T>(key, String_OrNull(key, allowNone));
    }

    // This element (of an array read with Array) as a reference.
    template <class T>
    T* AsReference() const {
        if (!node_.is_string()) {
            Fail({}, "expected the id of an asset");
        }
        return ResolveId<T>(node_.get<std::string>());
    }
    std::string AsString() const;
    int AsInt() const;
    bool AsBool() const;

    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const;

    const std::filesystem::path& file() const { return file_; }
    // The folder the content was loaded from (relative paths in assets start there).
    const std::filesystem::path& contentRoot() const;
    std::string PointerTo(std::string_view key) const;
    const nlohmann::json& node() const { return node_; }

private:
    const nlohmann::json& Field(std::string_view key) const;
    std::string String_OrNull(std::string_view key, bool allowNone) const;
    Asset* FindAsset(const std::string& id) const;

    template <class T>
    T* Resolve(std::string_view key, const std::string& id) const {
        if (id.empty()) {
            return nullptr;
        }
        Asset* asset = FindAsset(id);
        if (asset == nullptr) {
            Fail(key, "refers to '" + id + "', which no content file defines");
        }
        T* typed = dynamic_cast<T*>(asset);
        if (typed == nullptr) {
            Fail(key, "refers to '" + id + "', which is not an asset of the expected type");
        }
        return typed;
    }

    template <class T>
    T* ResolveId(const std::string& id) const {
        return Resolve<T>({}, id);
    }

    const nlohmann::json& node_;
    const std::filesystem::path& file_;
    std::string pointer_;
    const AssetDatabase& database_;
};

}  // namespace Engine
