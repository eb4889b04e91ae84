// Feeds arbitrary bytes to the content loader as one content file, then runs the checks that
// stand on the loaded assets alone: every reader and check must answer a ContentError (or
// accept), never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ContentError.hpp"
#include "game/content/ContentChecker.hpp"
#include "game/content/ContentTypes.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::AssetDatabase database;
    ContentTypes::Register(database);
    database.SetRoot(PILLARHOP_SOURCE_CONTENT_DIR);
    try {
        database.LoadDocuments({{"fuzz.json", std::string(reinterpret_cast<const char*>(data), size)}});
        ContentChecker::CheckAssets(database);
    } catch (const Engine::ContentError&) {
    }
    return 0;
}
