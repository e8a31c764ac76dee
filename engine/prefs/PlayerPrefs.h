#pragma once
// The player's persistent key-value store: progress and settings, one SQLite file per player.
//
// Rules the game relies on:
// - Every SetInt/SetFloat/SetString/DeleteKey/DeleteAll is its own committed statement (WAL journal,
//   synchronous=FULL), so the change is on disk when the call returns; a crash or a kill right after
//   loses nothing. Save() only remains as the place callers used to flush.
// - A value keeps the type it was set with. Reading it as another type gives the caller's default;
//   setting it with another type replaces both value and type.
// - Reads come from a cache filled on open; the file is the truth whenever a store is opened.
// - Using the store before Open() opens an in-memory store (nothing is kept) and logs one warning.
// - A file that is not a store of ours (not SQLite, failing the integrity check, another schema) is
//   renamed aside to "<path>.corrupt-<YYYYMMDD-HHMMSS>" (with its -wal/-shm files, and a numeric
//   suffix rather than replacing an earlier one), the log names both paths and a new empty store is
//   started at the path; Open() still returns true. If no store can be created at the path (folder not
//   writable, file locked), Open() logs an error, returns false and the game goes on with an in-memory
//   store. A file is never set aside for such errors: nothing is wrong with its content.
// - A read-only file is read: its values are the session's, and changes are kept in memory only. Open()
//   logs that nothing will be saved and returns false. It is never set aside, even when damaged.
// - Batch() makes the writes it runs one transaction: after a crash or a kill the file holds all of them
//   or none (writes that belong together, such as a reset of several settings).
// - A write that SQLite refuses is logged with the key and SQLite's message; the value is still kept
//   for this session. Nothing here throws.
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

    // $XDG_DATA_HOME/kestrune/prefs.db, else $HOME/.local/share/kestrune/prefs.db, else ./kestrune-prefs.db.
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
