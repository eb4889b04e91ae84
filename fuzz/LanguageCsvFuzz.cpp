// The language table is built from an authored text file: whatever its bytes, the rebuild either
// succeeds or stops at a repeated key, and the table it leaves holds no more keys than the file has
// lines and no more than two texts a key.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "game/model/LanguageSettings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LanguageSettings settings;
    settings.languageCSV.assign(reinterpret_cast<const char*>(data), size);
    try {
        settings.RefreshDatabase();
    } catch (const std::invalid_argument&) {
        // A repeated key: the expected failure of a badly authored file.
    }
    std::size_t lines = 1;
    for (const char c : settings.languageCSV) {
        lines += c == '\n' ? 1 : 0;
    }
    if (settings.textDatabase.size() > lines) {
        __builtin_trap();
    }
    for (const auto& [key, texts] : settings.textDatabase) {
        if (texts.size() > 2 || key.find('\n') != std::string::npos || key.find(',') != std::string::npos) {
            __builtin_trap();
        }
    }
    return 0;
}
