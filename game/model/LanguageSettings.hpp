#pragma once

#include <array>
#include <string>

#include "engine/assets/Asset.hpp"
#include "engine/platform/SystemLanguage.hpp"
#include "game/utils/MultiKeyDictionary.hpp"

// The game's keyed texts in English and French, built from one authored comma-separated file.
class LanguageSettings : public Engine::Asset {
public:
    using TextDatabase = MultiKeyDictionary<std::string, Engine::SystemLanguage, std::string>;

    // The languages the game speaks: the table's second and third columns.
    static constexpr std::array Languages{Engine::SystemLanguage::English, Engine::SystemLanguage::French};

    // Lines separated by line feeds; the first is a header and the file ends with a line feed. Every
    // other line is "key,English text,French text" with no quoting, so a text holds no comma; "[EL]"
    // in a text stands for a line break.
    std::string languageCSV;
    // Text key -> language -> text, as RefreshDatabase last built it.
    TextDatabase textDatabase;

    // Rebuilds textDatabase from languageCSV. A key seen a second time throws std::invalid_argument
    // at that line, leaving the table with the lines before it. A line with only a key and an
    // English text has no French entry; any other field count leaves the key without texts. A
    // carriage return before a line feed stays at the end of the line's last field.
    void RefreshDatabase();

    // textDatabase[key][language]. As with the table's indexer, an absent key is first added without
    // texts; a language the key has no text for throws Engine::KeyNotFoundException.
    const std::string& Text(const std::string& key, Engine::SystemLanguage language);
};
