/*
 * Converts languages to their names and back by scanning one constant table from the top, so both
 * directions agree and a language added as a single row works in both.
 */
#include "engine/platform/SystemLanguage.hpp"

#include <array>
#include <utility>

namespace Engine {

namespace {

// The size must match the rows: one too small does not compile, while one too large adds blank
// rows, and an empty name would then be found as a language.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 43> names{{
    {SystemLanguage::Afrikaans, "Afrikaans"},
    {SystemLanguage::Arabic, "Arabic"},
    {SystemLanguage::Basque, "Basque"},
    {SystemLanguage::Belarusian, "Belarusian"},
    {SystemLanguage::Bulgarian, "Bulgarian"},
    {SystemLanguage::Catalan, "Catalan"},
    {SystemLanguage::Chinese, "Chinese"},
    {SystemLanguage::Czech, "Czech"},
    {SystemLanguage::Danish, "Danish"},
    {SystemLanguage::Dutch, "Dutch"},
    {SystemLanguage::English, "English"},
    {SystemLanguage::Estonian, "Estonian"},
    {SystemLanguage::Faroese, "Faroese"},
    {SystemLanguage::Finnish, "Finnish"},
    {SystemLanguage::French, "French"},
    {SystemLanguage::German, "German"},
    {SystemLanguage::Greek, "Greek"},
    {SystemLanguage::Hebrew, "Hebrew"},
    {SystemLanguage::Hungarian, "Hungarian"},
    {SystemLanguage::Icelandic, "Icelandic"},
    {SystemLanguage::Indonesian, "Indonesian"},
    {SystemLanguage::Italian, "Italian"},
    {SystemLanguage::Japanese, "Japanese"},
    {SystemLanguage::Korean, "Korean"},
    {SystemLanguage::Latvian, "Latvian"},
    {SystemLanguage::Lithuanian, "Lithuanian"},
    {SystemLanguage::Norwegian, "Norwegian"},
    {SystemLanguage::Polish, "Polish"},
    {SystemLanguage::Portuguese, "Portuguese"},
    {SystemLanguage::Romanian, "Romanian"},
    {SystemLanguage::Russian, "Russian"},
    {SystemLanguage::SerboCroatian, "SerboCroatian"},
    {SystemLanguage::Slovak, "Slovak"},
    {SystemLanguage::Slovenian, "Slovenian"},
    {SystemLanguage::Spanish, "Spanish"},
    {SystemLanguage::Swedish, "Swedish"},
    {SystemLanguage::Thai, "Thai"},
    {SystemLanguage::Turkish, "Turkish"},
    {SystemLanguage::Ukrainian, "Ukrainian"},
    {SystemLanguage::Vietnamese, "Vietnamese"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional"},
    {SystemLanguage::Unknown, "Unknown"},
}};

}  // namespace

// The view points into a string literal, so it stays valid for the whole run and callers need not
// copy it.
std::string_view ToString(SystemLanguage language) {
    for (const auto& [member, name] : names) {
        if (member == language) {
            return name;
        }
    }
    // Reached for a value with no row, such as an integer cast to the enum; the result then reads
    // the same as for the Unknown member.
    return "Unknown";
}

// Matches the whole name, case included: "French" gives SystemLanguage::French, but "french" and
// "fr" give nothing.
std::optional<SystemLanguage> SystemLanguageFromName(std::string_view name) {
    for (const auto& [member, memberName] : names) {
        if (memberName == name) {
            return member;
        }
    }
    // Empty means the name is not in the table, which differs from the text "Unknown": that has a
    // row and gives SystemLanguage::Unknown.
    return std::nullopt;
}

}  // namespace Engine
