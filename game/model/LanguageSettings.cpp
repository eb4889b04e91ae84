/*
 * Parses the comma-separated texts into a table by key and language, and answers lookups from it.
 * RefreshDatabase has to run before Text can find a text, and again whenever languageCSV changes.
 */
#include "game/model/LanguageSettings.hpp"

#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/core/Exceptions.hpp"

namespace {

// Every piece between separators, empty ones included: n separators give n + 1 pieces.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, begin)) {
        pieces.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    // After a trailing separator begin equals the text's size, where substr gives an empty piece
    // instead of throwing.
    pieces.push_back(text.substr(begin));
    return pieces;
}

}  // namespace

void LanguageSettings::RefreshDatabase() {
    // The pieces are views into languageCSV. "header\nkey,a,b\n" gives three pieces, and the loop
    // below visits only the middle one.
    const std::vector<std::string_view> lines = Split(languageCSV, '\n');
    textDatabase.clear();
    // The header line and what follows the final line feed carry no texts.
    for (std::size_t line = 1; line + 1 < lines.size(); ++line) {
        const std::vector<std::string_view> fields = Split(lines[line], ',');
        const std::string key(fields[0]);
        // The key is entered before the fields are counted, so even a line that yields no texts
        // claims its key.
        const auto [entry, added] = textDatabase.try_emplace(key);
        if (!added) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
        }
        if (fields.size() == 3) {
            entry->second.emplace(Engine::SystemLanguage::English, fields[1]);
            entry->second.emplace(Engine::SystemLanguage::French, fields[2]);
        } else if (fields.size() == 2) {
            entry->second.emplace(Engine::SystemLanguage::English, fields[1]);
        }
    }
}

const std::string& LanguageSettings::Text(const std::string& key, Engine::SystemLanguage language) {
    const auto& texts = textDatabase[key];
    const auto text = texts.find(language);
    if (text == texts.end()) {
        // The message names the language, not the key.
        throw Engine::KeyNotFoundException(std::string(Engine::ToString(language)));
    }
    return text->second;
}
