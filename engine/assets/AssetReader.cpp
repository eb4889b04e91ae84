/*
 * Reads typed, checked values out of one JSON node and reports problems with the file and the
 * exact place in it. The keyed getters go through Field, which insists that the key is present,
 * then check the kind of value before converting it. The As methods do the same for the node
 * itself, which suits array elements. Object, Array and Members hand out child readers with a
 * longer pointer, so an error deep in a document still names its full path. A reader owns only its
 * pointer text; the node, file name and database must outlive it.
 */
#include "engine/assets/AssetReader.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/assets/AssetDatabase.hpp"

namespace Engine {

namespace {

// JSON pointer escaping: "~" -> "~0", "/" -> "~1".
std::string Escape(std::string_view key) {
    // Working one character at a time keeps the two escapes apart: "a/b~c" gives "a~1b~0c".
    // Replacing "/" first and "~" afterwards over the whole text would escape the new "~" again.
    std::string out;
    for (const char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Words for error messages. The signed, unsigned and floating number types share the default case.
const char* KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "a number";
    }
}

// A JSON number as a float, or nothing when it is not a finite number a float can hold.
std::optional<float> FiniteFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // Checked as a double before narrowing, because casting a value beyond float's range is
    // undefined. 1e39, for example, is refused since a float ends near 3.4e38.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(number);
}

// Why a JSON value cannot be read as an int, or nothing when it can. A whole number written
// with an exponent (1e20) is a float to the parser; it is judged by its size first, so an
// author who typed a huge price learns that it is too large rather than a fraction.
std::optional<std::string> NotAnInt(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::string("expected a whole number, found ") + KindOf(value);
    }
    constexpr auto most = std::numeric_limits<int>::max();
    constexpr auto least = std::numeric_limits<int>::min();
    // The parser stores whole numbers as unsigned when not negative and as signed when negative,
    // and each is compared in its own type. Unsigned is tested first because is_number_integer is
    // true for it as well. With a 32-bit int, 3000000000 is too large.
    const bool tooLarge = value.is_number_unsigned()  ? value.get<std::uint64_t>() > std::uint64_t{most}
                          : value.is_number_integer() ? value.get<std::int64_t>() > most
                                                      : value.get<double>() > most;
    // An unsigned value cannot be too small, so only signed and floating values are compared with
    // the lower limit.
    const bool tooSmall = value.is_number_integer() && !value.is_number_unsigned()
                              ? value.get<std::int64_t>() < least
                              : value.is_number_float() && value.get<double>() < least;
    if (tooLarge) {
        return value.dump() + " is too large for a whole number here (at most " + std::to_string(most) + ")";
    }
    if (tooSmall) {
        return value.dump() + " is too small for a whole number here (at least " + std::to_string(least) +
               ")";
    }
    // In range but stored as floating point, so refused either way: 5.0 and 1e3 are told to drop
    // the point or exponent, 2.5 is told it is a fraction.
    if (value.is_number_float()) {
        const double number = value.get<double>();
        return std::trunc(number) == number
                   ? "expected a whole number without a decimal point or exponent, found " + value.dump()
                   : "expected a whole number, found a fraction";
    }
    return std::nullopt;
}

// Call only after NotAnInt returned nothing; that check is what keeps these casts from losing the
// value.
int ToInt(const nlohmann::json& value) {
    return value.is_number_unsigned() ? static_cast<int>(value.get<std::uint64_t>())
                                      : static_cast<int>(value.get<std::int64_t>());
}

}  // namespace

// An empty key means the node itself. With pointer_ "/2", the key "hp" gives "/2/hp" and an empty
// key gives "/2".
std::string AssetReader::PointerTo(std::string_view key) const {
    return key.empty() ? pointer_ : pointer_ + "/" + Escape(key);
}

// Never returns, which is why callers go on to use a value right after their check without an else
// branch.
void AssetReader::Fail(std::string_view key, const std::string& problem) const {
    throw ContentError(file_, PointerTo(key), problem);
}

// The result refers into the parsed document, not to a copy. A key whose value is null counts as
// present, so the getter decides what null means.
const nlohmann::json& AssetReader::Field(std::string_view key) const {
    if (!node_.is_object()) {
        Fail({}, std::string("expected an object, found ") + KindOf(node_));
    }
    const auto found = node_.find(key);
    if (found == node_.end()) {
        Fail(key, "missing");
    }
    return *found;
}

// Whole numbers are accepted too. The kind is checked apart from the range so that each gets its
// own message.
float AssetReader::Float(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!value.is_number()) {
        Fail(key, std::string("expected a number, found ") + KindOf(value));
    }
    const std::optional<float> number = FiniteFloat(value);
    if (!number) {
        Fail(key, "the number is out of range");
    }
    return *number;
}

float AssetReader::PositiveFloat(std::string_view key) const {
    const float value = Float(key);
    // Tested after the conversion to float, so a tiny number such as 1e-60, which rounds to 0,
    // fails as well.
    if (!(value > 0.0f)) {
        Fail(key, "expected a number above 0");
    }
    return value;
}

float AssetReader::NonNegativeFloat(std::string_view key) const {
    const float value = Float(key);
    if (value < 0.0f) {
        Fail(key, "expected a number of 0 or more");
    }
    return value;
}

// The minimum itself passes. A given meaning replaces the whole message, so it has to read as a
// full explanation.
int AssetReader::IntAtLeast(std::string_view key, int minimum, std::string_view meaning) const {
    const int value = Int(key);
    if (value < minimum) {
        Fail(key, meaning.empty() ? "expected a whole number of " + std::to_string(minimum) + " or more"
                                  : std::string(meaning));
    }
    return value;
}

int AssetReader::Int(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (const std::optional<std::string> problem = NotAnInt(value)) {
        Fail(key, *problem);
    }
    return ToInt(value);
}

// Only the JSON literals true and false pass; 0, 1 and "true" are refused.
bool AssetReader::Bool(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!value.is_boolean()) {
        Fail(key, std::string("expected true or false, found ") + KindOf(value));
    }
    return value.get<bool>();
}

std::string AssetReader::String(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!value.is_string()) {
        Fail(key, std::string("expected a string, found ") + KindOf(value));
    }
    return value.get<std::string>();
}

// The root is joined on only for the check; the caller gets the relative path and must add
// contentRoot() to open the file.
std::filesystem::path AssetReader::ContentFile(std::string_view key, std::string_view what) const {
    const std::filesystem::path file = String(key);
    const std::string named = std::string("the ").append(what) + " '" + file.generic_string() + "'";
    std::error_code error;
    // The overload with an error code does not throw, so a failed lookup ends below as a
    // ContentError that names the field.
    const std::filesystem::file_status status = std::filesystem::status(contentRoot() / file, error);
    if (std::filesystem::is_directory(status)) {
        Fail(key, named + " is a folder, not a file");
    }
    if (!std::filesystem::exists(status)) {
        Fail(key, named + " does not exist");
    }
    return file;
}

// An empty result stands for "no asset", and Resolve turns it into nullptr.
std::string AssetReader::String_OrNull(std::string_view key, bool allowNone) const {
    const nlohmann::json& value = Field(key);
    if (value.is_null()) {
        if (!allowNone) {
            Fail(key, "expected the id of an asset, found null");
        }
        return {};
    }
    // An authored empty string is refused because it would otherwise pass as "no asset", even
    // where allowNone is false.
    if (!value.is_string() || value.get<std::string>().empty()) {
        Fail(key, std::string("expected the id of an asset, found ") + KindOf(value));
    }
    return value.get<std::string>();
}

Vector2 AssetReader::Vector2Value(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    // The size test must come before the indexing, which is not bounds-checked on a const array.
    // The dereferences below rely on these FiniteFloat tests.
    if (!value.is_array() || value.size() != 2 || !FiniteFloat(value[0]) || !FiniteFloat(value[1])) {
        Fail(key, "expected [x, y]");
    }
    return {*FiniteFloat(value[0]), *FiniteFloat(value[1])};
}

Vector3 AssetReader::Vector3Value(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    // Same order as in Vector2Value: array, then length, then the elements.
    if (!value.is_array() || value.size() != 3 || !FiniteFloat(value[0]) || !FiniteFloat(value[1]) ||
        !FiniteFloat(value[2])) {
        Fail(key, "expected [x, y, z]");
    }
    return {*FiniteFloat(value[0]), *FiniteFloat(value[1]), *FiniteFloat(value[2])};
}

Color AssetReader::ColorValue(std::string_view key) const {
    const std::string text = String(key);
    // The search starts at 1 to skip the "#". Once this holds, each pair of characters is valid
    // hex, so strtol below needs no error check.
    const bool shaped = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
        Fail(key, "expected a colour as #rrggbb or #rrggbbaa, found '" + text + "'");
    }
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
    };
    // Channels start at offsets 1, 3, 5 and 7, and 0 to 255 maps to 0 to 1. "#ff8000" gives 1,
    // 128/255 (about 0.502), 0 and, without alpha digits, an alpha of 1.
    return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
}

AssetReader AssetReader::Object(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!value.is_object()) {
        Fail(key, std::string("expected an object, found ") + KindOf(value));
    }
    return AssetReader(value, file_, PointerTo(key), database_);
}

std::vector<AssetReader> AssetReader::Array(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!value.is_array()) {
        Fail(key, std::string("expected an array, found ") + KindOf(value));
    }
    std::vector<AssetReader> elements;
    elements.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Element 2 of "waves" in a root object gets the pointer "/waves/2"; an index needs no
        // escaping.
        elements.emplace_back(value[i], file_, PointerTo(key) + "/" + std::to_string(i), database_);
    }
    return elements;
}

std::vector<std::pair<std::string, AssetReader>> AssetReader::Members(std::string_view key) const {
    const nlohmann::json& value = Field(key);
    if (!value.is_object()) {
        Fail(key, std::string("expected an object, found ") + KindOf(value));
    }
    std::vector<std::pair<std::string, AssetReader>> members;
    // nlohmann::json keeps object members sorted by key, so they come in that order and not as
    // written in the file.
    for (auto it = value.begin(); it != value.end(); ++it) {
        members.emplace_back(
            it.key(), AssetReader(it.value(), file_, PointerTo(key) + "/" + Escape(it.key()), database_));
    }
    return members;
}

std::string AssetReader::AsString() const {
    if (!node_.is_string()) {
        Fail({}, std::string("expected a string, found ") + KindOf(node_));
    }
    return node_.get<std::string>();
}

// Follows the same rules as Int, but the error points at this node.
int AssetReader::AsInt() const {
    if (const std::optional<std::string> problem = NotAnInt(node_)) {
        Fail({}, *problem);
    }
    return ToInt(node_);
}

bool AssetReader::AsBool() const {
    if (!node_.is_boolean()) {
        Fail({}, std::string("expected true or false, found ") + KindOf(node_));
    }
    return node_.get<bool>();
}

// Defined here because the header only forward-declares AssetDatabase, whose own header includes
// this one.
const std::filesystem::path& AssetReader::contentRoot() const {
    return database_.root();
}

// Gives nullptr for an unknown id; Resolve turns that into an error naming the field.
Asset* AssetReader::FindAsset(const std::string& id) const {
    return database_.Find(id);
}

}  // namespace Engine
