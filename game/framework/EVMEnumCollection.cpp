/*
 * Compares, hashes and prints the enumeration members that name a topic. Equality and hash use the
 * same count, enumerations and values, so equal collections hash alike; names serve only the text.
 */
#include "game/framework/EVMEnumCollection.hpp"

#include <functional>

bool EVMEnumCollection::operator==(const EVMEnumCollection& other) const {
    if (count_ != other.count_) {
        return false;
    }
    for (std::size_t i = 0; i < count_; ++i) {
        if (members_[i].enumeration != other.members_[i].enumeration ||
            members_[i].value != other.members_[i].value) {
            return false;
        }
    }
    return true;
}

std::size_t EVMEnumCollection::Hash() const {
    std::size_t hash = count_;
    for (std::size_t i = 0; i < count_; ++i) {
        const std::size_t part = std::hash<const void*>{}(members_[i].enumeration) ^
                                 (std::hash<std::int64_t>{}(members_[i].value) << 1);
        // Mixing in the running hash makes the result depend on member order, as equality does.
        hash ^= part + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
    }
    return hash;
}

std::string EVMEnumCollection::JoinedNames() const {
    std::string joined;
    for (const Member& member : members()) {
        joined.append(member.name);
    }
    return joined;
}
