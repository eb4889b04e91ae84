/*
 * Chooses whether StringExtension::Split keeps or drops pieces of zero length.
 */
#pragma once

namespace VeltranUtils::String {

enum class StringSplitOptions { None, RemoveEmptyEntries };

}  // namespace VeltranUtils::String
