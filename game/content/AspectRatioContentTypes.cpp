/*
 * Reads the camera sizes and element placements authored per screen shape, and later checks them
 * against the loaded UI documents. The work has two phases. While assets are read,
 * ReadAspectRatioSettings fills one settings object and refuses what the asset alone can show to
 * be wrong. Once every asset is in the database, CheckAspectRatioSettings follows each stored path
 * through its document's element tree. The stored document id, path and pointer link the phases:
 * the pointer lets the late check still blame the exact entry in the source file.
 */
#include "game/content/AspectRatioContentTypes.hpp"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetReader.hpp"
#include "engine/assets/ContentError.hpp"
#include "game/content/GameContent.hpp"
#include "game/screens/UiDocument.hpp"
#include "game/ui/AspectRatioCalculator.hpp"
#include "game/ui/AspectRatioSettings.hpp"

namespace {

using Engine::AssetReader;

// The keys a placement may hold. A new field needs an entry here as well as a read in
// ReadPlacement: without the entry the key is refused before the read is reached.
constexpr std::string_view PlacementFields[] = {"position",    "sizeDelta", "anchoredPosition", "anchoredMin",
                                                "anchoredMax", "scale",     "rotation"};

std::string TableShapes() {
    std::string names;
    for (const AspectRatioType type : AspectRatioCalculator::TableOrder) {
        names.append(names.empty() ? "" : ", ").append(ToMemberName(type));
    }
    return names;
}

// An object keyed by shape names: every shape of the table, and _4x3Special when wanted.
template <class ReadOne>
void ReadPerShape(const AssetReader& owner, std::string_view key, ReadOne readOne) {
    const AssetReader shapes = owner.Object(key);
    // Unknown names are refused first, because the second loop only asks for names it knows: it
    // would report a misspelt table shape as missing and pass over any other stray key in silence.
    for (const auto& shape : owner.Members(key)) {
        // A plain reference: clang 14 cannot capture a structured binding.
        const std::string& name = shape.first;
        const bool known = std::any_of(std::begin(AspectRatioTypeNames), std::end(AspectRatioTypeNames),
                                       [&name](const auto& entry) { return entry.second == name; });
        if (!known) {
            shape.second.Fail({}, std::string("'").append(name) + "' is not a screen shape; the shapes are " +
                                      TableShapes() + " and _4x3Special");
        }
    }
    for (const auto& [type, name] : AspectRatioTypeNames) {
        // Only the shapes of the table are required. A known name outside it may be left out, and
        // then readOne is not called for it, so the caller's map simply has no entry for that
        // shape.
        const bool inTable =
            std::find(AspectRatioCalculator::TableOrder.begin(), AspectRatioCalculator::TableOrder.end(),
                      type) != AspectRatioCalculator::TableOrder.end();
        if (!shapes.Has(name)) {
            if (inTable) {
                shapes.Fail({}, std::string("has nothing for ").append(name) +
                                    ": every shape of the table (" + TableShapes() + ") is authored");
            }
            continue;
        }
        // The callback gets the surrounding object and the name rather than the value, so that
        // each caller can choose how to read it: the camera takes a number, an element takes an
        // object of fields.
        readOne(type, shapes, name);
    }
}

AspectRatioSettings::Placement ReadPlacement(const AssetReader& reader) {
    if (!reader.node().is_object()) {
        reader.Fail({}, "expected an object of placement fields");
    }
    // The reads below ask for each field with Has, so a misspelt key would go unnoticed without
    // this pass over the keys that are really there.
    for (auto it = reader.node().begin(); it != reader.node().end(); ++it) {
        if (std::find(std::begin(PlacementFields), std::end(PlacementFields), it.key()) ==
            std::end(PlacementFields)) {
            reader.Fail(it.key(),
                        "is not a placement field (position, sizeDelta, anchoredPosition, anchoredMin, "
                        "anchoredMax, scale, rotation)");
        }
    }
    // Each field is optional. One that is not authored keeps the value of a default-made
    // Placement.
    AspectRatioSettings::Placement placement;
    if (reader.Has("position")) {
        placement.position = reader.Vector3Value("position");
    }
    if (reader.Has("sizeDelta")) {
        placement.sizeDelta = reader.Vector2Value("sizeDelta");
    }
    if (reader.Has("anchoredPosition")) {
        placement.anchoredPosition = reader.Vector2Value("anchoredPosition");
    }
    if (reader.Has("anchoredMin")) {
        placement.anchoredMin = reader.Vector2Value("anchoredMin");
    }
    if (reader.Has("anchoredMax")) {
        placement.anchoredMax = reader.Vector2Value("anchoredMax");
    }
    if (reader.Has("scale")) {
        placement.scale = reader.Vector3Value("scale");
    }
    if (reader.Has("rotation")) {
        placement.rotation = reader.Vector3Value("rotation");
    }
    return placement;
}

void ReadAspectRatioSettings(AspectRatioSettings& settings, const AssetReader& reader) {
    ReadPerShape(reader.Object("camera"), "ortographicSizeCollection",
                 [&settings](AspectRatioType type, const AssetReader& shapes, std::string_view name) {
                     settings.ortographicSizeCollection[type] = shapes.PositiveFloat(name);
                 });
    for (const AssetReader& entry : reader.Array("objects")) {
        AspectRatioSettings::Object object;
        // Only a UI document's id: its elements are looked up once every asset is read.
        entry.Reference<UiDocument>("document");
        object.document = entry.String("document");
        object.path = entry.String("path");
        // Kept for CheckAspectRatioSettings, which no longer has the reader and adds "/document"
        // or "/path" to this pointer in its errors.
        object.pointer = entry.PointerTo({});
        ReadPerShape(entry, "aspectRatioDataCollection",
                     [&object](AspectRatioType type, const AssetReader& shapes, std::string_view name) {
                         object.aspectRatioDataCollection[type] = ReadPlacement(shapes.Object(name));
                     });
        settings.objects.push_back(std::move(object));
    }
}

// Cuts a path at each slash. "a/b" gives "a" and "b": the first cut is at 1, the next search
// starts at 2, finds no slash and takes the rest. An empty path gives one empty name, and a
// trailing slash gives an empty last name, so neither is dropped before the lookup.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
        // find returns npos when no slash is left; the minimum turns that into the end of the
        // path, and start then moves past the size, which ends the loop.
        const std::size_t slash = std::min(path.find('/', start), path.size());
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

}  // namespace

void RegisterAspectRatioContentTypes(Engine::AssetDatabase& database) {
    database.RegisterType<AspectRatioSettings>("AspectRatioSettings", ReadAspectRatioSettings);
}

void CheckAspectRatioSettings(const GameContent& content) {
    const auto all = content.database().All<AspectRatioSettings>();
    // No settings at all is accepted here. With several, the error falls on the second one found.
    if (all.size() > 1) {
        throw Engine::ContentError(all[1]->sourceFile(), "",
                                   "a second set of screen shape placements; the game reads one");
    }
    for (const AspectRatioSettings* settings : all) {
        // Document and path together make the key, because the same path may well exist in two
        // documents.
        std::set<std::pair<std::string, std::string>> named;
        for (const AspectRatioSettings::Object& object : settings->objects) {
            const auto& document = content.database().Get<UiDocument>(object.document);
            if (document.scene != "gameplay") {
                throw Engine::ContentError(settings->sourceFile(), object.pointer + "/document",
                                           std::string("'").append(object.document) +
                                               "' is a UI document of the " + document.scene +
                                               " scene; only the gameplay scene adapts to the screen shape");
            }
            // The descent starts at the document's top elements and goes one level down per name.
            // Among siblings of the same name the first one found is followed.
            const std::vector<UiElementData>* level = &document.elements;
            for (const std::string& name : SplitPath(object.path)) {
                const auto found =
                    std::find_if(level->begin(), level->end(),
                                 [&name](const UiElementData& element) { return element.name == name; });
                if (found == level->end()) {
                    throw Engine::ContentError(settings->sourceFile(), object.pointer + "/path",
                                               std::string("'").append(object.path) +
                                                   "' is not an element of '" + object.document + "' (no '" +
                                                   name + "' there)");
                }
                level = &found->children;
            }
            // emplace reports false when the pair was there already, so this both records the
            // element and detects the repeat.
            if (!named.emplace(object.document, object.path).second) {
                throw Engine::ContentError(settings->sourceFile(), object.pointer + "/path",
                                           std::string("'").append(object.path) + "' of '" + object.document +
                                               "' has placements already");
            }
        }
    }
}
