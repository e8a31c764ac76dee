// What one saved change costs on disk: a SetInt (its own commit, rollback journal, synchronous=FULL), a
// batch of the settings reset's size, and, for comparison, the same commit through SQLite in WAL mode
// (the journal the store kept before it had to be read from read-only places and full disks).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// A folder on the disk the build is on (not a tmpfs), removed when the benchmark ends.
struct Folder {
    fs::path path = fs::current_path() / ("bench-prefs-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_SetInt(benchmark::State& state) {
    Folder folder;
    engine::PlayerPrefs::Open((folder.path / "prefs.db").string());
    int i = 0;
    for (auto _ : state) engine::PlayerPrefs::SetInt("LEVEL", ++i);
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BatchOf15(benchmark::State& state) {
    Folder folder;
    engine::PlayerPrefs::Open((folder.path / "prefs.db").string());
    int i = 0;
    for (auto _ : state) {
        ++i;
        engine::PlayerPrefs::Batch([&] {
            for (int k = 0; k < 15; ++k) engine::PlayerPrefs::SetInt("setting" + std::to_string(k), i);
        });
    }
    engine::PlayerPrefs::Close();
}
BENCHMARK(BM_BatchOf15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RawCommitWal(benchmark::State& state) {
    Folder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path / "wal.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES ('LEVEL', 1, ?1)", -1, &upsert, nullptr);
    int i = 0;
    for (auto _ : state) {
        sqlite3_bind_int(upsert, 1, ++i);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawCommitWal)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
