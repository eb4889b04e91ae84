#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A list whose entries keep the index they were appended at while the oldest ones are dropped:
// an endless course walks forward through it and holds only a window. The storage is reused, so
// once it has reached the window's widest extent appending allocates nothing.
//
// size() is one past the last index ever appended; indices from firstIndex() to size() - 1 are
// held, asking for any other is a std::out_of_range.
template <class T>
class SlidingList {
public:
    std::size_t size() const { return first_ + Live(); }
    bool empty() const { return size() == 0; }
    // The oldest index still held (size() when none is).
    std::size_t firstIndex() const { return first_; }
    std::size_t heldCount() const { return Live(); }

    T& at(std::size_t index) { return items_[Slot(index)]; }
    const T& at(std::size_t index) const { return items_[Slot(index)]; }
    T& operator[](std::size_t index) { return at(index); }
    const T& operator[](std::size_t index) const { return at(index); }
    T& back() { return at(size() - 1); }
    const T& back() const { return at(size() - 1); }
    // The held entries, oldest first.
    auto begin() const { return items_.begin() + static_cast<std::ptrdiff_t>(dead_); }
    auto end() const { return items_.end(); }

    // Room for a window of `window` entries: appending within it then never allocates, as the
    // storage holds up to twice the window (and one batch) before moving the held entries down.
    void ReserveWindow(std::size_t window, std::size_t batch) { items_.reserve(2 * window + batch); }

    void push_back(const T& value) { items_.push_back(value); }
    template <class Range>
    void Append(const Range& values) {
        items_.insert(items_.end(), values.begin(), values.end());
    }

    // Forgets everything and starts again from index 0, keeping the storage.
    void clear() {
        items_.clear();
        dead_ = 0;
        first_ = 0;
    }

    // Forgets every index below the given one.
    void DropBefore(std::size_t index) {
        const std::size_t drop = std::min(index, size()) - std::min(index, first_);
        dead_ += drop;
        first_ += drop;
        // Dropped entries are moved out only once they outnumber the held ones, so each entry
        // is moved a bounded number of times however the window slides.
        if (dead_ > Live()) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(dead_));
            dead_ = 0;
        }
    }

private:
    std::size_t Live() const { return items_.size() - dead_; }
    std::size_t Slot(std::size_t index) const {
        if (index < first_ || index >= size()) {
            throw std::out_of_range("index " + std::to_string(index) + " is not held (held: " +
                                    std::to_string(first_) + " to " + std::to_string(size()) + ")");
        }
        return dead_ + index - first_;
    }

    std::vector<T> items_;
    // Entries at the front of items_ already dropped.
    std::size_t dead_ = 0;
    std::size_t first_ = 0;
};

// Increasing int keys, each giving a value to every index from it up to the next key: the x
// offset of the logic unit that begins at a course index. Keys behind the window are dropped
// the same way as SlidingList's entries.
class SlidingKeyMap {
public:
    using Entry = std::pair<int, float>;
    using const_iterator = std::vector<Entry>::const_iterator;

    std::size_t size() const { return entries_.size() - dead_; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return entries_.begin() + static_cast<std::ptrdiff_t>(dead_); }
    const_iterator end() const { return entries_.end(); }

    // As SlidingList::ReserveWindow, for a window of `window` keys added one at a time.
    void ReserveWindow(std::size_t window) { entries_.reserve(2 * window + 1); }

    // Adds the key or replaces its value.
    float& operator[](int key) {
        const auto at = LowerBound(key);
        if (at != entries_.end() && at->first == key) {
            return at->second;
        }
        return entries_.insert(at, {key, 0.0f})->second;
    }
    // Adds the key; an existing one keeps its value.
    void emplace(int key, float value) {
        const auto at = LowerBound(key);
        if (at == entries_.end() || at->first != key) {
            entries_.insert(at, {key, value});
        }
    }

    // The value of the largest key not above the index, or null when every key is above it.
    const float* Find(int index) const {
        const auto after = std::upper_bound(
            begin(), end(), index, [](int value, const Entry& entry) { return value < entry.first; });
        return after == begin() ? nullptr : &std::prev(after)->second;
    }

    // Forgets the keys that no index from the given one on can still need: all below it but
    // the last of those, which still gives the index its value.
    void DropBefore(int index) {
        while (size() > 1 && entries_[dead_ + 1].first <= index) {
            ++dead_;
        }
        if (dead_ > size()) {
            entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(dead_));
            dead_ = 0;
        }
    }

private:
    std::vector<Entry>::iterator LowerBound(int key) {
        return std::lower_bound(entries_.begin() + static_cast<std::ptrdiff_t>(dead_), entries_.end(), key,
                                [](const Entry& entry, int value) { return entry.first < value; });
    }

    std::vector<Entry> entries_;
    std::size_t dead_ = 0;
};
