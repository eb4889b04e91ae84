#pragma once

#include <string>
#include <vector>

class SensibleDataGeneral;
class SensibleDataOnClientSettings;

// The saved progress names the world, level and character to start with by their index in the
// authored catalogues. A save from other content, or edited by hand, can name one that is not
// there, and the level load would then fail at every start; so before the gameplay scene reads
// them, each index outside the catalogues is replaced by the default progress's.
class SavedStartRepair {
public:
    // Replaces what is outside the content, keeping the rest, and returns one entry per key
    // replaced with its old and new value ("General.CurrentWorld 99 -> 0"); empty when all fit.
    // A world that does not exist for the saved game type takes the default world, and the
    // default game type too when that world does not exist for it either; a level missing from
    // the world takes the default level, or the whole default start when that one is missing too.
    // The defaults must name an existing start (the content check makes sure they do).
    static std::vector<std::string> KeepInContent(SensibleDataGeneral& saved,
                                                  const SensibleDataGeneral& defaults,
                                                  const SensibleDataOnClientSettings& content);

    // The one warning for the replacements.
    static std::string Warning(const std::vector<std::string>& replaced);
};
