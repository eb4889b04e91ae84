#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The platform's binary object serializer (MS-NRBF) for the one object the game stores: a single
// string. No Debian package reads or writes this format, so its few records are framed here.
//
// A stream is: the serialization header (record 0: root id 1, header id -1, version 1.0, each a
// little-endian int32), a string object (record 6, object id 1, then the length in bytes as 7-bit
// groups, low group first, and the UTF-8 bytes), and the message end (record 11).
class BinaryFormatter {
public:
    static std::vector<std::uint8_t> Serialize(std::string_view text);

    // The string the stream holds; invalid UTF-8 reads as U+FFFD, as the platform's decoder does.
    // Bytes after the message end are not read. Throws SerializationException for an empty stream,
    // any truncation, a record other than a string object, or a malformed header or length.
    static std::string DeserializeString(std::span<const std::uint8_t> stream);
};

}  // namespace Engine
