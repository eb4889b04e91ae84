#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

class SensibleData;
class SensibleDataOnServerSettings;

// The save file "Save.pso": the progress's JSON text stored as one string object by the
// platform's binary formatter. Nothing else is stored (no checksum, no version beyond the JSON's).
class SensibleDataFile {
public:
    // "Save.pso" in the persistent data folder.
    static std::filesystem::path Path();

    static std::vector<std::uint8_t> Encode(const SensibleData& data);

    // The progress the bytes hold, completed from the defaults (see SensibleDataJson::ReadCompleted).
    // Throws Engine::SerializationException when the framing or the text cannot be read.
    static std::shared_ptr<SensibleData> Decode(std::span<const std::uint8_t> bytes,
                                                const SensibleDataOnServerSettings& defaults,
                                                std::vector<std::string>* completed = nullptr);
};
