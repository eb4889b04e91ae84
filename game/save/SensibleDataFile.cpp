/*
 * Converts between a progress and the bytes of the save file through two layers, JSON text inside
 * and binary-formatter framing outside. Encode and Decode run them in opposite order, so a change
 * to one direction needs its counterpart in the other.
 */
#include "game/save/SensibleDataFile.hpp"

#include "engine/platform/BinaryFormatter.hpp"
#include "engine/platform/Platform.hpp"
#include "game/save/SensibleDataJson.hpp"

std::filesystem::path SensibleDataFile::Path() {
    return Engine::Platform::persistentDataPath() / "Save.pso";
}

std::vector<std::uint8_t> SensibleDataFile::Encode(const SensibleData& data) {
    return Engine::BinaryFormatter::Serialize(SensibleDataJson::Write(data));
}

std::shared_ptr<SensibleData> SensibleDataFile::Decode(std::span<const std::uint8_t> bytes,
                                                       const SensibleDataOnServerSettings& defaults,
                                                       std::vector<std::string>* completed) {
    // The framing is undone first; if it raises, the text is not looked at.
    return SensibleDataJson::ReadCompleted(Engine::BinaryFormatter::DeserializeString(bytes), defaults,
                                           completed);
}
