#pragma once
// The player's persistent key-value store: progress and settings, one SQLite file per player.
//
// Rules the game relies on:
// - Every SetInt/SetFloat/SetString/DeleteKey/DeleteAll is its own committed statement (rollback journal,
//   synchronous=FULL), so the change is on disk when the call returns; a crash or a kill right after
//   loses nothing. Save() only remains as the place callers used to flush. A store an earlier version
//   kept with a WAL journal is switched to the rollback journal when it is opened for writing.
// - A value keeps the type it was set with. Reading it as another type gives the caller's default;
//   setting it with another type replaces both value and type.
// - Reads come from a cache filled on open; the file is the truth whenever a store is opened.
// - Using the store before Open() opens an in-memory store (nothing is kept) and logs one warning.
// - Only a regular file (or a link to one) is opened: at a device, a pipe, a socket or a folder Open()
//   logs an error, returns false and the game goes on with an in-memory store; the path is never read,
//   opened or renamed.
// - A file that is not a store of ours (not SQLite, failing the integrity check, another schema, or a
//   size that is not the page count its header gives, as a file cut short has) is renamed aside to
//   "<path>.corrupt-<YYYYMMDD-HHMMSS>" (with its -wal/-shm/-journal files, and a numeric suffix rather
//   than replacing an earlier one), the log names both paths and a new empty store is started at the
//   path; Open() still returns true. If no store can be created at the path (folder not writable, file
//   locked), Open() logs an error, returns false and the game goes on with an in-memory store. A file
//   is never set aside for such errors: nothing is wrong with its content.
// - A read-only file, or one on a read-only medium, is read: its values are the session's, and changes
//   are kept in memory only. Open() logs that nothing will be saved and returns false. It is never set
//   aside, even when damaged. Read-only -wal/-shm files an earlier session left beside a store that can
//   be written again are made writable (or removed when they hold nothing), so writes work again.
// - A store that can be read but not written now (full disk, read-only folder) is opened and played;
//   the first refused write is logged with the key and SQLite's message, plus one line saying that the
//   changes are kept, and no further line follows while writes keep failing so. The first write that
//   goes through again also saves every change made meanwhile (in one transaction) and logs it.
// - Several processes may open one store at once, a fresh one included: each waits up to 2 s for
//   another's lock instead of giving up.
// - Batch() makes the writes it runs one transaction: after a crash or a kill the file holds all of them
//   or none (writes that belong together, such as a reset of several settings).
// - Any other write that SQLite refuses is logged with the key and SQLite's message; the value is still
//   kept for this session. Nothing here throws.
//
// All functions may be called from any thread; calls are serialised (a batch holds off other threads).
#include <functional>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Opens (or creates, with its parent folders) the store at path, closing the current one.
    static bool Open(const std::string& path);
    // A store that lives until Close(); for tests and for runs that must not touch the player's file.
    static void OpenInMemory();
    static void Close();

    // $XDG_DATA_HOME/<folder>/prefs.db, else $HOME/.local/share/<folder>/prefs.db, else ./<folder>-prefs.db,
    // with the application's data folder (Application::description().dataFolder). A store file carries the
    // application's prefs id; a SQLite file with another is refused as not the application's.
    static std::string DefaultPath();
    // The file of the open store; empty for an in-memory store or when none is open.
    static const std::string& Path();

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Runs `writes` (this thread's Set…/DeleteKey/DeleteAll calls) as one committed transaction. A write
    // that fails, or a failed commit, saves none of them (logged); the values stay set for the session.
    // A batch inside a batch joins it.
    static void Batch(const std::function<void()>& writes);
    static void Save();
};

}  // namespace engine
