#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <fmt/core.h>

#include "engine/core/Exceptions.hpp"

namespace MultiKeyDictionaryDetail {

// How a key reads in a KeyNotFoundException.
template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (std::is_convertible_v<const Key&, std::string_view>) {
        return std::string(std::string_view(key));
    } else if constexpr (std::is_enum_v<Key>) {
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (fmt::is_formattable<Key>::value) {
        return fmt::format("{}", key);
    } else {
        return "(key of an unprintable type)";
    }
}

// The inner level: a plain dictionary whose indexer only reads. std::unordered_map's indexer would
// add a default value (an empty text) on a read of a missing key and hand it back as if authored;
// here a missing key throws KeyNotFoundException, as a look-up does. Store with emplace,
// insert_or_assign or try_emplace.
template <class Key, class Value>
class InnerDictionary : public std::unordered_map<Key, Value> {
public:
    using std::unordered_map<Key, Value>::unordered_map;

    Value& operator[](const Key& key) { return const_cast<Value&>(std::as_const(*this)[key]); }

    const Value& operator[](const Key& key) const {
        const auto found = this->find(key);
        if (found == this->end()) {
            throw Engine::KeyNotFoundException(KeyText(key));
        }
        return found->second;
    }
};

}  // namespace MultiKeyDictionaryDetail

// A two-level table: the first key picks an inner dictionary, the second key a value in it.
// It is the outer std::unordered_map itself and adds no fields, so every ordinary outer operation
// (emplace, erase, clear, size, find, contains, iteration) is available unchanged. The inner
// dictionaries are owned by the outer one. It is not deleted through a pointer to its base.
//
// table[key1] is the standard indexer: it adds an empty inner dictionary when key1 is absent, so
// `table[key1].emplace(key2, value)` stores. The inner indexer only reads: `table[key1][key2]` of a
// missing key2 throws KeyNotFoundException and adds nothing to the inner dictionary. Get reads
// without adding anything at either level.
template <class T1, class T2, class T3>
class MultiKeyDictionary : public std::unordered_map<T1, MultiKeyDictionaryDetail::InnerDictionary<T2, T3>> {
public:
    using InnerDictionary = MultiKeyDictionaryDetail::InnerDictionary<T2, T3>;
    using OuterDictionary = std::unordered_map<T1, InnerDictionary>;

    using OuterDictionary::OuterDictionary;

    bool ContainsKey(const T1& key1) const { return this->contains(key1); }

    // Never adds an entry.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        const auto outer = this->find(key1);
        return outer != this->end() && outer->second.contains(key2);
    }

    // The value under both keys. Throws KeyNotFoundException naming the key that is missing
    // (key1 first); unlike table[key1] it never adds an entry.
    const T3& Get(const T1& key1, const T2& key2) const {
        const auto outer = this->find(key1);
        if (outer == this->end()) {
            throw Engine::KeyNotFoundException(MultiKeyDictionaryDetail::KeyText(key1));
        }
        return outer->second[key2];
    }

    T3& Get(const T1& key1, const T2& key2) {
        return const_cast<T3&>(static_cast<const MultiKeyDictionary&>(*this).Get(key1, key2));
    }
};
