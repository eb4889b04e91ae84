// The e-mail check takes text from a player: whatever its bytes (broken UTF-8, NULs, endless
// dots), it answers without crashing and within the regex engine's limits, and the same text gets
// the same answer twice (the validity flag is cleared for each address).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/utils/EmailUtilities.hpp"

using VeltranUtils::EmailStatic::EmailUtilities;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view address(reinterpret_cast<const char*>(data), size);
    const bool first = EmailUtilities::IsValidEmail(address);
    const bool flagged = EmailUtilities::isInvalid;
    if (EmailUtilities::IsValidEmail(address) != first || EmailUtilities::isInvalid != flagged) {
        __builtin_trap();
    }
    if (first && (flagged || address.find('@') == std::string_view::npos)) {
        __builtin_trap();
    }
    return 0;
}
