#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Exceptions.hpp"
#include "engine/core/SystemRandom.hpp"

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

    // A missing (null) collection or one without elements.
    template <class Collection>
    static bool IsNullOrEmpty(const Collection* collection) {
        return collection == nullptr || collection->empty();
    }

    // An element at an index drawn uniformly from [0, count) by the given generator. An empty
    // collection has no element to give: ArgumentOutOfRangeException.
    template <class List>
    static const typename List::value_type& GetRandomElement(const List& list, Engine::SystemRandom& random) {
        return list[CheckedIndex(list, random.Next(0, Count(list)))];
    }

    // In place, from the last element down: element i trades places with one drawn from [0, i), so
    // never with itself (two elements are always exchanged, one is left alone).
    template <class List>
    static void ShuffleList(List& list, Engine::SystemRandom& random) {
        using std::swap;
        for (std::int32_t index = Count(list) - 1; index >= 1; --index) {
            const std::int32_t other = random.Next(0, index);
            swap(list[static_cast<std::size_t>(index)], list[static_cast<std::size_t>(other)]);
        }
    }
    template <class Array>
    static void ShuffleArray(Array& array, Engine::SystemRandom& random) {
        ShuffleList(array, random);
    }

    // The elements' texts joined by the separator; the empty text for a missing or empty list.
    template <class List>
    static std::string ToString(const List* list, std::string_view separator) {
        std::string joined;
        if (list == nullptr) {
            return joined;
        }
        bool first = true;
        for (const auto& element : *list) {
            if (!first) {
                joined.append(separator);
            }
            first = false;
            joined.append(TextOf(element));
        }
        return joined;
    }
    template <class List>
    static std::string ToString(const List* list, char separator) {
        return ToString(list, std::string_view(&separator, 1));
    }

    // Adds the pair, or replaces the value stored under the key. A null pointer key is refused
    // with ArgumentNullException rather than stored.
    template <class Dictionary, class Value>
    static void AddOrUpdate(Dictionary& dictionary, const typename Dictionary::key_type& key, Value&& value) {
        if constexpr (std::is_pointer_v<typename Dictionary::key_type>) {
            if (key == nullptr) {
                throw Engine::ArgumentNullException("key");
            }
        }
        if (!AddIfKeyNotPresent(dictionary, key, value)) {
            dictionary[key] = std::forward<Value>(value);
        }
    }

private:
    template <class List>
    static std::int32_t Count(const List& list) {
        return static_cast<std::int32_t>(list.size());
    }

    template <class Element>
    static std::string TextOf(const Element& element) {
        if constexpr (std::is_convertible_v<const Element&, std::string_view>) {
            return std::string(std::string_view(element));
        } else if constexpr (std::is_same_v<Element, char>) {
            return std::string(1, element);
        } else {
            return std::to_string(element);
        }
    }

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
