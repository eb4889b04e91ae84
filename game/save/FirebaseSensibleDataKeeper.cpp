/*
 * Owns the player's progress in memory and its save file on disk. Awake publishes the asset's
 * default objects, ProcessDatabaseConnection then loads the file over them or writes a first file,
 * and a pause, a loss of focus or quitting saves. Whether a save may touch the disk depends on
 * isSyncroWithDatabase, savesRefused_, and unreadFileAtSavePath_ taken together with
 * unreadableFileCopy_. The rule behind the last two is that a file which could not be read is not
 * overwritten until its bytes are kept elsewhere.
 */
#include "game/save/FirebaseSensibleDataKeeper.hpp"

#include <algorithm>

#include "engine/core/Exceptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/FileSystem.hpp"
#include "game/model/SensibleData.hpp"
#include "game/model/SensibleDataOnServerSettings.hpp"
#include "game/save/LeftoverSaveFiles.hpp"
#include "game/save/SensibleDataFile.hpp"
#include "game/save/UnreadableSaveFile.hpp"

namespace {

// How many completed values the warning names before it only counts them.
constexpr std::size_t namedCompletions = 8;

// With 10 completed values the text names the first 8 and ends with "and 2 more"; with 8 or fewer
// it names them all. The caller skips the warning for an empty list.
std::string CompletionWarning(const std::vector<std::string>& completed) {
    std::string text = "Save.pso lacked " + std::to_string(completed.size()) +
                       (completed.size() == 1 ? " value" : " values") + ", taken from the default progress: ";
    const std::size_t named = std::min(completed.size(), namedCompletions);
    for (std::size_t index = 0; index < named; ++index) {
        text += (index == 0 ? "" : ", ") + completed[index];
    }
    if (completed.size() > named) {
        text += " and " + std::to_string(completed.size() - named) + " more";
    }
    return text + "\n";
}

}  // namespace

FirebaseSensibleDataKeeper::FirebaseSensibleDataKeeper(
    SensibleDataOnServerSettings* sensibleDataOnServerScriptable, ::DatabaseInstanceType databaseInstanceType,
    std::map<::DatabaseInstanceType, std::string> databaseInstanceCollection)
    : sensibleDataOnServerScriptable_(sensibleDataOnServerScriptable),
      databaseInstanceType_(databaseInstanceType),
      databaseInstanceCollection_(std::move(databaseInstanceCollection)) {}

// Runs before Awake publishes the defaults, so a missing one stops the start with its name in the
// exception instead of surfacing later as a null collection in play.
void FirebaseSensibleDataKeeper::RequireDefaults() const {
    const SensibleDataOnServerSettings* defaults = sensibleDataOnServerScriptable_;
    if (defaults == nullptr) {
        throw Engine::NullReferenceException("FirebaseSensibleDataKeeper.sensibleDataOnServerScriptable");
    }
    const std::pair<bool, const char*> members[] = {
        {defaults->general != nullptr, "general"},
        {defaults->characterCollection != nullptr, "characterCollection"},
        {defaults->worldCollection != nullptr, "worldCollection"},
        {defaults->challengeCollection != nullptr, "challengeCollection"},
        {defaults->userFeedbackCollection != nullptr, "userFeedbackCollection"},
    };
    for (const auto& [present, name] : members) {
        if (!present) {
            throw Engine::NullReferenceException(std::string("SensibleDataOnServerSettings.") + name);
        }
    }
}

void FirebaseSensibleDataKeeper::Awake() {
    SingletonBehaviour::Awake();
    if (!HasInstance() || &Instance() != this) {
        // A rejected duplicate: it must not replace the live progress on its way out.
        return;
    }
    RequireDefaults();
    SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::UnCommittedChanges);
    SensibleDataBaseClass::OfflineMode() = sensibleDataOnServerScriptable_->offline;
    sensibleData_ = std::make_shared<SensibleData>();
    SensibleDataBaseClass::instanceData() = sensibleData_;
    // The asset's own objects, shared: changes during play show through the asset too.
    SensibleDataOnServerSettings& defaults = *sensibleDataOnServerScriptable_;
    sensibleData_->SetGeneral(defaults.general);
    sensibleData_->SetUserFeedbackCollection(defaults.userFeedbackCollection);
    sensibleData_->SetChallengeCollection(defaults.challengeCollection);
    sensibleData_->SetCharacterCollection(defaults.characterCollection);
    sensibleData_->SetWorldCollection(defaults.worldCollection);
}

// Turns a failed attempt into false instead of an exception, so the caller can try again or go on
// through ContinueWithDefaultProgress. Once synchronised it returns true without touching the
// disk.
bool FirebaseSensibleDataKeeper::ProcessDatabaseConnection() {
    if (isSyncroWithDatabase) {
        return true;
    }
    try {
        SyncOfflineDataTask();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// With no file, the current progress becomes the first one, unless saves are refused. A readable
// file replaces the progress. A file that cannot be read is recorded by KeepUnreadable and the
// exception passed on, which leaves isSyncroWithDatabase false so that a later call tries again.
void FirebaseSensibleDataKeeper::SyncOfflineDataTask() {
    const std::filesystem::path path = SensibleDataFile::Path();
    // The claim comes before the file is looked for, because settling the leftovers can put an
    // interrupted save at this very path. Retries after a failed reading skip it.
    if (!dataFolderClaimed_) {
        ClaimDataFolder(path);
        dataFolderClaimed_ = true;
    }
    bool exists = false;
    try {
        // An exception here means the path could not be examined. That is not the same as an
        // absent file, so it must not lead to writing a new one.
        exists = std::filesystem::exists(path);
    } catch (const std::filesystem::filesystem_error& failure) {
        KeepUnreadable(path, nullptr, failure.what());
        throw;
    }
    if (!exists) {
        if (!SensibleDataBaseClass::instanceData()) {
            throw Engine::NullReferenceException("SensibleDataBaseClass.instanceData");
        }
        // Nothing is written when saves are refused, yet the state is marked synchronised so the
        // game can run on progress held in memory.
        if (savesRefused_) {
            MarkSynchronised();
            return;
        }
        Engine::FileSystem::WriteFileAtomically(
            path, SensibleDataFile::Encode(*SensibleDataBaseClass::instanceData()));
        MarkSynchronised();
        Engine::Log::Info("Saving Data Offline completed\n");
        return;
    }

    // Declared outside the try so that the handler can tell the failures apart: with bytes the
    // content could not be decoded and a copy can be kept, without them the reading itself failed.
    std::optional<std::vector<std::uint8_t>> bytes;
    std::shared_ptr<SensibleData> loaded;
    std::vector<std::string> completed;
    try {
        bytes = Engine::FileSystem::ReadFile(path);
        loaded = SensibleDataFile::Decode(*bytes, *sensibleDataOnServerScriptable_, &completed);
    } catch (const std::exception& failure) {
        KeepUnreadable(path, bytes ? &*bytes : nullptr, failure.what());
        throw;
    }
    TakeLoaded(std::move(loaded), completed);
    Engine::Log::Info("Retrieving Data Offline completed\n");
}

// Checks in order whether the folder can be written, whether this process holds its lock, and what
// to do with leftover files. A folder that cannot be written, or whose lock is held elsewhere,
// sets savesRefused_. A lock that cannot be created does not, and saving goes on without it.
void FirebaseSensibleDataKeeper::ClaimDataFolder(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    if (const std::error_code problem = Engine::FileSystem::FolderWriteError(folder)) {
        savesRefused_ =
            "the data folder " + folder.string() + " cannot be written (" + problem.message() + ")";
        Engine::Log::Warning("Progress will not be kept: " + *savesRefused_ + "\n");
        return;
    }
    try {
        dataFolderLock_.emplace(folder);
    } catch (const std::filesystem::filesystem_error& failure) {
        // Without a lock nothing proves the leftovers stale, so they stay; saving still works.
        Engine::Log::Warning("The data folder " + folder.string() + " cannot be locked (" +
                             failure.code().message() +
                             "); files left by interrupted saves stay as they are\n");
        return;
    }
    if (!dataFolderLock_->IsHeld()) {
        dataFolderLock_.reset();
        savesRefused_ = "another copy of the game is running on the data folder " + folder.string() +
                        ", and its progress is not overwritten";
        Engine::Log::Warning("Progress will not be kept: " + *savesRefused_ + "\n");
        return;
    }
    // The lock is held from here on, so a leftover is not taken for stale while another running
    // copy is still writing it. A failure to settle is reported and does not stop the reading that
    // follows.
    try {
        const LeftoverSaveFiles::Outcome settled =
            LeftoverSaveFiles::Settle(file, *sensibleDataOnServerScriptable_);
        if (settled.unreadableCopy) {
            Engine::Log::Warning("Save.pso could not be read; its bytes are kept in " +
                                 settled.unreadableCopy->string() + " and a later save replaces it\n");
        }
        if (settled.adopted) {
            Engine::Log::Info("Save.pso: completed the save interrupted before its rename (" +
                              settled.adopted->string() + ")\n");
        }
        if (settled.removed > 0) {
            Engine::Log::Info("Save.pso: removed " + std::to_string(settled.removed) +
                              " temporary files of interrupted saves\n");
        }
    } catch (const std::exception& failure) {
        Engine::Log::Warning("The files left by interrupted saves could not be settled (" +
                             std::string(failure.what()) + ")\n");
    }
}

// Replaces the published progress as a whole. Apart from the challenges, the static instance and
// the asset share the loaded objects afterwards, so a change made through one shows in the other.
// A pointer kept to the old objects no longer leads to what is saved.
void FirebaseSensibleDataKeeper::TakeLoaded(std::shared_ptr<SensibleData> loaded,
                                            const std::vector<std::string>& completed) {
    SensibleDataBaseClass::instanceData() = loaded;
    SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::CommitAndPush);
    // The asset follows the loaded objects, except the challenges, which keep the default map.
    SensibleDataOnServerSettings& defaults = *sensibleDataOnServerScriptable_;
    defaults.general = loaded->General();
    defaults.userFeedbackCollection = loaded->UserFeedbackCollection();
    defaults.worldCollection = loaded->WorldCollection();
    defaults.characterCollection = loaded->CharacterCollection();
    isSyncroWithDatabase = true;
    // The file at the save path has been read now, so saves may replace it.
    unreadFileAtSavePath_ = false;
    if (!completed.empty()) {
        Engine::Log::Warning(CompletionWarning(completed));
    }
}

// May run again on each retry. The warning is given on the first failure only, but a later retry
// can still gain the copy that an earlier one could not make. Null bytes mean the file gave no
// content, and then no copy is tried.
void FirebaseSensibleDataKeeper::KeepUnreadable(const std::filesystem::path& path,
                                                const std::vector<std::uint8_t>* bytes,
                                                const std::string& reason) {
    const bool firstFailure = !unreadFileAtSavePath_;
    unreadFileAtSavePath_ = true;
    if (unreadableFileCopy_) {
        return;
    }
    std::string copyFailure;
    if (bytes != nullptr) {
        try {
            unreadableFileCopy_ = UnreadableSaveFile::KeepCopy(path, *bytes);
        } catch (const std::exception& failure) {
            copyFailure = failure.what();
        }
    }
    if (!firstFailure) {
        return;
    }
    std::string warning = "Save.pso could not be read (" + reason + "); it is left untouched";
    if (unreadableFileCopy_) {
        warning += " and its bytes are kept in " + unreadableFileCopy_->string();
    } else if (!copyFailure.empty()) {
        warning += ", but no copy of it could be made (" + copyFailure + ")";
    }
    Engine::Log::Warning(warning + "\n");
}

void FirebaseSensibleDataKeeper::MarkSynchronised() {
    SensibleDataBaseClass::SetGitMode(SensibleDataKeeperGitMode::CommitAndPush);
    isSyncroWithDatabase = true;
}

// Gives up on the save file and goes on with the defaults. A file whose bytes were already copied
// may be overwritten by later saves, and one without a copy is moved aside here.
void FirebaseSensibleDataKeeper::ContinueWithDefaultProgress() {
    if (isSyncroWithDatabase) {
        return;
    }
    // Without a failed reading on record the file may never have been tried: try it once, so a
    // readable file is not written over with the defaults.
    if (!unreadFileAtSavePath_ && ProcessDatabaseConnection()) {
        return;
    }
    std::string warning = "Going on with the default progress";
    if (unreadFileAtSavePath_ && !unreadableFileCopy_) {
        const std::filesystem::path path = SensibleDataFile::Path();
        try {
            unreadableFileCopy_ = UnreadableSaveFile::MoveAside(path);
        } catch (const std::exception& failure) {
            warning += "; the unreadable save file could not be moved aside (" + std::string(failure.what()) +
                       "), so the progress will not be saved over it";
        }
    }
    if (unreadableFileCopy_) {
        warning += "; the unreadable save file is kept as " + unreadableFileCopy_->string();
    }
    Engine::Log::Warning(warning + "\n");
    // Marked even when the move failed: the session goes on, and the check for a missing copy in
    // SaveData still guards the file.
    MarkSynchronised();
}

// The guards run from the widest to the narrowest: saving refused for the session, progress not
// yet synchronised, then an unread file that was neither copied nor moved aside. Each one logs and
// returns, so a skipped save does not disturb the game.
void FirebaseSensibleDataKeeper::SaveData() {
    if (savesRefused_) {
        // Said once, as a warning, when the folder was claimed.
        Engine::Log::Info("Game Session not saved: " + *savesRefused_ + "\n");
        return;
    }
    if (!isSyncroWithDatabase) {
        Engine::Log::Warning(
            unreadFileAtSavePath_
                ? "Game Session not saved: Save.pso could not be read and is left untouched until "
                  "the game goes on with the default progress\n"
                : "Game Session not saved: the save file has not been read yet\n");
        return;
    }
    if (unreadFileAtSavePath_ && !unreadableFileCopy_) {
        Engine::Log::Warning(
            "Game Session not saved: Save.pso could not be read nor kept aside, so it is not "
            "written over\n");
        return;
    }
    if (!SensibleDataBaseClass::instanceData()) {
        throw Engine::NullReferenceException("SensibleDataBaseClass.instanceData");
    }
    // The atomic write means an interruption leaves the previous save in place rather than half of
    // a new one.
    Engine::FileSystem::WriteFileAtomically(SensibleDataFile::Path(),
                                            SensibleDataFile::Encode(*SensibleDataBaseClass::instanceData()));
    Engine::Log::Info("Game Session Offline Saved\n \n");
}

// Mobile platforms may end a paused application without a quit call, so a pause is treated as the
// last chance to save.
void FirebaseSensibleDataKeeper::OnApplicationPause(bool paused) {
    if (paused) {
        SaveData();
    }
}

void FirebaseSensibleDataKeeper::OnApplicationFocus(bool focused) {
    if (!focused) {
        SaveData();
    }
}

void FirebaseSensibleDataKeeper::OnApplicationQuit() {
    SaveData();
}
