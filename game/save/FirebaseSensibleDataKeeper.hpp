#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/FolderLock.hpp"
#include "game/framework/SingletonBehaviour.hpp"
#include "game/model/DatabaseInstanceType.hpp"

class SensibleData;
class SensibleDataOnServerSettings;

// Owns the lifetime of the saved progress. At creation the default-progress asset's own objects
// become the live progress; the boot then asks, once a frame, to match it with the save file
// (ProcessDatabaseConnection): the file is read when there is one and first written when there
// is none. From then on the whole progress is written when the application quits, loses focus or
// is paused. Everything stays on the device: the database fields name nothing that is used.
//
// A save file that cannot be read is never written over: at the first failed reading its bytes
// are kept in a copy beside it ("Save.pso.unreadable", or the first free "-2", "-3" ...), and save
// moments are skipped with a warning until the boot calls ContinueWithDefaultProgress. Writes
// replace the file atomically, so a crash mid-save leaves the previous file whole.
//
// Before the first reading the keeper claims the data folder. A folder that cannot be written, or
// one that another running copy of the game holds locked, is named in one warning, and the run
// goes on without saving (a readable save file is still read), so two copies never overwrite each
// other's progress. The copy holding the lock settles what interrupted saves left behind
// (LeftoverSaveFiles) and keeps the lock until it ends.
class FirebaseSensibleDataKeeper : public SingletonBehaviour<FirebaseSensibleDataKeeper> {
public:
    // The asset belongs to the asset database, which outlives every scene; a missing asset or a
    // missing collection in it fails at creation.
    explicit FirebaseSensibleDataKeeper(
        SensibleDataOnServerSettings* sensibleDataOnServerScriptable,
        ::DatabaseInstanceType databaseInstanceType = ::DatabaseInstanceType::Official0,
        std::map<::DatabaseInstanceType, std::string> databaseInstanceCollection = {});

    // True when the progress is matched with the save file, now or earlier; false when this
    // attempt failed (the failure is not raised).
    bool ProcessDatabaseConnection();
    // Reads the save file into the live progress, or writes a first one when there is none.
    // Raises the failure of the file or format layer; the defaults stay live then.
    void SyncOfflineDataTask();
    // Writes the live progress over the save file, unless that file was never read (skipped with a
    // warning) or this run keeps no progress. Write failures are raised; the progress in memory is
    // unaffected.
    void SaveData();
    // The boot's decision after repeated failures: the defaults stay the progress for this run,
    // an unreadable file is kept aside (copied, or moved when it cannot even be read), a warning
    // says where, and later save moments write. Does nothing once the progress is matched.
    void ContinueWithDefaultProgress();

    bool IsConnectedToDatabase() const { return isConnectedToDatabase_; }
    ::DatabaseInstanceType DatabaseInstanceType() const { return databaseInstanceType_; }
    const std::map<::DatabaseInstanceType, std::string>& DatabaseInstanceCollection() const {
        return databaseInstanceCollection_;
    }
    // False when this run keeps nothing in the data folder (it cannot be written, or another copy
    // of the game holds it); the settings file follows the same rule as the save.
    bool KeepsFiles() const { return !savesRefused_; }
    // Where the bytes of an unreadable save file are kept, once they are.
    const std::optional<std::filesystem::path>& UnreadableFileCopy() const { return unreadableFileCopy_; }

    // The progress has been matched with the save file (or the boot went on with the defaults).
    bool isSyncroWithDatabase = false;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    void RequireDefaults() const;
    void TakeLoaded(std::shared_ptr<SensibleData> loaded, const std::vector<std::string>& completed);
    void KeepUnreadable(const std::filesystem::path& path, const std::vector<std::uint8_t>* bytes,
                        const std::string& reason);
    void MarkSynchronised();
    void ClaimDataFolder(const std::filesystem::path& file);

    SensibleDataOnServerSettings* sensibleDataOnServerScriptable_;
    // The instance made at creation; a read file replaces instanceData, not this.
    std::shared_ptr<SensibleData> sensibleData_;
    bool isConnectedToDatabase_ = false;
    ::DatabaseInstanceType databaseInstanceType_;
    std::map<::DatabaseInstanceType, std::string> databaseInstanceCollection_;

    // Set when the file at the save path exists but failed to read; it must not be written over
    // until its bytes are kept.
    bool unreadFileAtSavePath_ = false;
    std::optional<std::filesystem::path> unreadableFileCopy_;

    bool dataFolderClaimed_ = false;
    std::optional<Engine::FolderLock> dataFolderLock_;
    // Why this run keeps no progress, when it does not.
    std::optional<std::string> savesRefused_;
};
