#pragma once

#include <cstdint>

// Which of a carousel's group panels (its index in the carousel's list of panels), or which
// sibling a selection group is. Carousels use Group0 to Group2.
enum class GroupType : std::int32_t { None = -1, Group0 = 0, Group1 = 1, Group2 = 2, Group3 = 3, Group4 = 4 };

// "Group0" ... "Group4", "None".
constexpr const char* ToMemberName(GroupType groupType) {
    switch (groupType) {
        case GroupType::Group0:
            return "Group0";
        case GroupType::Group1:
            return "Group1";
        case GroupType::Group2:
            return "Group2";
        case GroupType::Group3:
            return "Group3";
        case GroupType::Group4:
            return "Group4";
        case GroupType::None:
            break;
    }
    return "None";
}
