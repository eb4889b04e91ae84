#pragma once

namespace VeltranUtils::String {

// How StringExtension::Contains compares: code unit by code unit, or by the collation rules of the
// root locale (canonically equivalent texts are equal), each exact or ignoring case.
enum class StringComparison {
    CurrentCulture,
    CurrentCultureIgnoreCase,
    InvariantCulture,
    InvariantCultureIgnoreCase,
    Ordinal,
    OrdinalIgnoreCase
};

}  // namespace VeltranUtils::String
