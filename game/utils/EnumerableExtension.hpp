#pragma once

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Exceptions.hpp"

namespace VeltranUtils::Enumerable {

class EnumerableExtension {
public:
    EnumerableExtension() = delete;

    // Adds the pair when the key is absent and answers true. Otherwise the dictionary stays as it
    // was (an existing value is not overwritten) and the answer is false; a null pointer key is
    // refused the same way. Works on any map-like dictionary.
    template <class Dictionary, class Value>
    static bool AddIfKeyNotPresent(Dictionary& dictionary, const typename Dictionary::key_type& key,
                                   Value&& value) {
        if constexpr (std::is_pointer_v<typename Dictionary::key_type>) {
            if (key == nullptr) {
                return false;
            }
        }
        // find, then emplace: every map-like dictionary has both (an insertion-ordered one need not
        // have try_emplace), and the value is not consumed when the key is present.
        if (dictionary.find(key) != dictionary.end()) {
            return false;
        }
        dictionary.emplace(key, std::forward<Value>(value));
        return true;
    }

    // The same as AddIfKeyNotPresent. Callers wanting add-or-replace follow a false answer with
    // an indexer write.
    template <class Dictionary, class Value>
    static bool TryAddKey(Dictionary& dictionary, const typename Dictionary::key_type& key, Value&& value) {
        return AddIfKeyNotPresent(dictionary, key, std::forward<Value>(value));
    }

    // Exchanges two entries of an indexable list (vector, array, deque). Both indices are checked
    // before anything is written, so an index outside the list throws ArgumentOutOfRangeException
    // and leaves the list unchanged.
    template <class List>
    static void SwapElement(List& list, int firstIndex, int secondIndex) {
        const std::size_t first = CheckedIndex(list, firstIndex);
        const std::size_t second = CheckedIndex(list, secondIndex);
        if (first == second) {
            return;
        }
        using std::swap;
        swap(list[first], list[second]);
    }

private:
    template <class List>
    static std::size_t CheckedIndex(const List& list, int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
            throw Engine::ArgumentOutOfRangeException(
                "index", std::to_string(index),
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        }
        return static_cast<std::size_t>(index);
    }
};

}  // namespace VeltranUtils::Enumerable
