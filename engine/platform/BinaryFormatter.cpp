/*
 * Writes one string as a framed binary stream and reads it back. Serialize appends header, string
 * record and end marker in a fixed order; DeserializeString walks the same order through a
 * StreamReader, whose position only moves forward, and throws at the first field that does not
 * fit. Text bytes are written as given; only reading repairs malformed ones.
 */
#include "engine/platform/BinaryFormatter.hpp"

#include <limits>

#include "engine/core/Exceptions.hpp"

namespace Engine {

namespace {

constexpr std::uint8_t serializedStreamHeader = 0x00;
constexpr std::uint8_t binaryObjectString = 0x06;
constexpr std::uint8_t messageEnd = 0x0B;
constexpr std::int32_t rootObjectId = 1;
constexpr std::int32_t headerId = -1;
constexpr std::int32_t majorVersion = 1;
constexpr std::int32_t minorVersion = 0;
// A 32-bit length takes at most five 7-bit groups; the fifth may carry only bits 28 to 30.
constexpr int maximumLengthBytes = 5;
constexpr std::uint8_t maximumFifthLengthByte = 0x07;

// Shifting makes the byte order independent of the host: 1 gives 01 00 00 00, and -1 gives FF FF
// FF FF.
void AppendInt32(std::vector<std::uint8_t>& out, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
}

// A cursor over bytes it does not own, so they must outlive the reader. Each read passes Require
// before position_ moves, so position_ never exceeds the stream's size.
class StreamReader {
public:
    explicit StreamReader(std::span<const std::uint8_t> stream) : stream_(stream) {}

    std::uint8_t Byte() {
        Require(1);
        return stream_[position_++];
    }

    std::int32_t Int32() {
        Require(4);
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= static_cast<std::uint32_t>(stream_[position_++]) << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }

    // A clear top bit ends the number: AC 02 reads as 0x2C + (2 << 7) = 300. The fifth-byte checks
    // keep the result within 2147483647, so it is never negative and can be widened to size_t.
    std::int32_t SevenBitLength() {
        std::uint32_t value = 0;
        for (int index = 0; index < maximumLengthBytes; ++index) {
            const std::uint8_t group = Byte();
            if (index == maximumLengthBytes - 1) {
                if ((group & 0x80) != 0) {
                    throw SerializationException("The string's length prefix runs over five bytes.");
                }
                if (group > maximumFifthLengthByte) {
                    throw SerializationException("The string's length prefix gives a negative length.");
                }
            }
            value |= static_cast<std::uint32_t>(group & 0x7F) << (7 * index);
            if ((group & 0x80) == 0) {
                break;
            }
        }
        return static_cast<std::int32_t>(value);
    }

    // Checked against what is left before anything is allocated for it.
    std::span<const std::uint8_t> Bytes(std::size_t count) {
        Require(count);
        const auto bytes = stream_.subspan(position_, count);
        position_ += count;
        return bytes;
    }

private:
    void Require(std::size_t count) const {
        // Subtracting cannot wrap, as position_ never passes the end; position_ + count could for
        // a huge count.
        if (stream_.size() - position_ < count) {
            throw SerializationException("End of Stream encountered before parsing was completed.");
        }
    }

    std::span<const std::uint8_t> stream_;
    std::size_t position_ = 0;
};

// The length of the well-formed UTF-8 sequence starting at bytes[0], or the length of its longest
// valid beginning (at least 1) negated, which is replaced by one U+FFFD.
int Utf8SequenceLength(std::span<const std::uint8_t> bytes) {
    const std::uint8_t lead = bytes[0];
    int length = 0;
    // The second byte's range depends on the lead: the narrower bounds shut out overlong forms
    // after E0 and F0, surrogates after ED, and values above U+10FFFF after F4.
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Stray continuation bytes, C0 and C1 (which could only start overlong forms) and F5
        // upwards begin no valid sequence.
        return -1;
    }
    for (int index = 1; index < length; ++index) {
        const std::uint8_t low = index == 1 ? secondLow : 0x80;
        const std::uint8_t high = index == 1 ? secondHigh : 0xBF;
        const auto at = static_cast<std::size_t>(index);
        if (at >= bytes.size() || bytes[at] < low || bytes[at] > high) {
            // The offending byte is not counted, so decoding resumes at it: E2 82 41 returns -2,
            // giving one U+FFFD and then the letter A.
            return -index;
        }
    }
    return length;
}

// The length is never zero, so each pass advances. The output can outgrow the reserve, since one
// bad byte becomes three.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t position = 0;
    while (position < bytes.size()) {
        const int length = Utf8SequenceLength(bytes.subspan(position));
        if (length > 0) {
            text.append(reinterpret_cast<const char*>(bytes.data() + position),
                        static_cast<std::size_t>(length));
            position += static_cast<std::size_t>(length);
        } else {
            text += "\xEF\xBF\xBD";
            position += static_cast<std::size_t>(-length);
        }
    }
    return text;
}

}  // namespace

std::vector<std::uint8_t> BinaryFormatter::Serialize(std::string_view text) {
    // The limit counts bytes, not characters, and matches the largest length SevenBitLength
    // accepts.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw ArgumentOutOfRangeException("text", std::to_string(text.size()),
                                          "A string object holds at most 2147483647 bytes.");
    }
    std::vector<std::uint8_t> stream;
    // 17 bytes of header (a type and four int32s), 5 for the string's type and id, the longest
    // prefix, the text and the end byte: the appends below never reallocate.
    stream.reserve(17 + 5 + maximumLengthBytes + text.size() + 1);
    stream.push_back(serializedStreamHeader);
    AppendInt32(stream, rootObjectId);
    AppendInt32(stream, headerId);
    AppendInt32(stream, majorVersion);
    AppendInt32(stream, minorVersion);
    stream.push_back(binaryObjectString);
    AppendInt32(stream, rootObjectId);
    // The test sits inside the loop so that an empty text still writes one length byte, 00. For
    // 300, the low seven bits go out as AC, then 300 >> 7 = 2 ends the prefix as 02.
    for (auto length = static_cast<std::uint32_t>(text.size());; length >>= 7) {
        if (length < 0x80) {
            stream.push_back(static_cast<std::uint8_t>(length));
            break;
        }
        stream.push_back(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
    }
    stream.insert(stream.end(), text.begin(), text.end());
    stream.push_back(messageEnd);
    return stream;
}

std::string BinaryFormatter::DeserializeString(std::span<const std::uint8_t> stream) {
    if (stream.empty()) {
        throw SerializationException("Attempting to deserialize an empty stream.");
    }
    StreamReader reader(stream);
    const std::uint8_t firstRecord = reader.Byte();
    if (firstRecord != serializedStreamHeader) {
        throw SerializationException("The stream does not begin with a serialization header (record type " +
                                     std::to_string(firstRecord) + ").");
    }
    const std::int32_t rootId = reader.Int32();
    reader.Int32();  // The header id names no object.
    const std::int32_t major = reader.Int32();
    const std::int32_t minor = reader.Int32();
    if (major != majorVersion || minor != minorVersion) {
        throw SerializationException("The stream's format version is " + std::to_string(major) + "." +
                                     std::to_string(minor) + "; only 1.0 can be read.");
    }
    const std::uint8_t objectRecord = reader.Byte();
    if (objectRecord != binaryObjectString) {
        throw SerializationException("The stream holds a record of type " + std::to_string(objectRecord) +
                                     " where a string object was expected.");
    }
    const std::int32_t objectId = reader.Int32();
    // The id need only match this stream's own root, so a root id other than the one Serialize
    // writes is accepted.
    if (objectId != rootId) {
        throw SerializationException("The string object has id " + std::to_string(objectId) +
                                     " but the stream's root is " + std::to_string(rootId) + ".");
    }
    const std::int32_t length = reader.SevenBitLength();
    const std::span<const std::uint8_t> payload = reader.Bytes(static_cast<std::size_t>(length));
    // The payload is still a view into the stream; it is decoded only after the end record has
    // been checked, so a truncated stream yields no partial string.
    const std::uint8_t lastRecord = reader.Byte();
    if (lastRecord != messageEnd) {
        throw SerializationException("The stream holds a record of type " + std::to_string(lastRecord) +
                                     " after the string where the end of the message was expected.");
    }
    return DecodeUtf8(payload);
}

}  // namespace Engine
