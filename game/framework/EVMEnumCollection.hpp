#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// The enumeration members that name an event-manager topic, in order. A member is its
// enumeration and its value; two collections are equal when they hold the same members in the
// same order, so members of different enumerations, or names that happen to join into the same
// text, never meet. Fixed capacity, built on the stack: naming a topic allocates nothing.
//
// A topic enumeration gives its members' names through a ToMemberName(member) found by
// argument-dependent look-up (a hidden friend of the class it is nested in, or a function in its
// namespace); the names are shown in log lines.
class EVMEnumCollection {
public:
    static constexpr std::size_t capacity = 8;

    struct Member {
        // One address per enumeration type: its identity.
        const void* enumeration = nullptr;
        std::int64_t value = 0;
        std::string_view name;
    };

    std::span<const Member> members() const { return {members_.data(), count_}; }
    std::size_t size() const { return count_; }

    bool operator==(const EVMEnumCollection& other) const;
    std::size_t Hash() const;

    // The members' names joined without separators: the topic's name in messages.
    std::string JoinedNames() const;

private:
    // EVM::Concat fills collections, checking their size when it compiles.
    friend class EVM;

    template <class E>
    void Append(E member) {
        static_assert(std::is_enum_v<E>, "A topic is named by enumeration members");
        Member& slot = members_[count_++];
        slot.enumeration = &enumerationTag<E>;
        slot.value = static_cast<std::int64_t>(member);
        slot.name = std::string_view(ToMemberName(member));
    }

    template <class E>
    static constexpr char enumerationTag = 0;

    std::array<Member, capacity> members_{};
    std::size_t count_ = 0;
};
