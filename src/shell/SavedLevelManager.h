// Keeps the level in play in the profile after every tap and hint, so that the
// main menu's continue button resumes it in a later run exactly where it was
// left. Winning, restarting or starting another level forgets it.
#pragma once

#include "platform/Component.h"
#include "platform/Singleton.h"
#include "shell/SavedLevelRecord.h"

#include <optional>
#include <string>

namespace Rillway {

class SavedLevelManager : public ComponentOf<SavedLevelManager>, public Singleton<SavedLevelManager> {
public:
    static constexpr const char* kClassName = "SavedLevelManager";
    // The preference key of the record (a string).
    static constexpr const char* kKey = "SavedLevel";

    // The saved level when there is one the catalogues can still build; a record
    // that no longer matches them is dropped here, with a log line saying why.
    std::optional<SavedLevelRecord> Playable();
    // Opens the saved level the way the player reached it, and sets its pieces,
    // counters, hints and timer as they were saved.
    void Resume();

    // Stores the level in play as it stands; nothing while no level is in play.
    void Save();
    void OnLevelLoaded();
    void OnLevelWon();

private:
    bool CanSave() const;
    SavedLevelRecord Capture() const;
    void Restore(const SavedLevelRecord& pRecord);
    // Why a record cannot be played on today's catalogues, or empty.
    std::string Mismatch(const SavedLevelRecord& pRecord) const;
    void Forget();

    // The level on the board was resumed: it is in play before its route search.
    bool m_resumed = false;
};

} // namespace Rillway
