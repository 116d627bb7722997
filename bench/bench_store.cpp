// Cost of the saved store's two hot moments: a flush of 60 changed keys (one
// committed transaction, fsync included) and opening a store file and
// reading its 60 keys (which runs the full integrity check and a rolled-back
// write probe). The check on its own is timed against the cheaper quick check
// it replaced. The temp folder follows $TMPDIR; on tmpfs the sync
// is nearly free, so point TMPDIR at a real disk to see its cost.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr int kKeys = 60;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ovr-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("STARS" + std::to_string(i));
  return keys;
}

void BM_FlushSixtyKeys(benchmark::State& state) {
  TempDir dir;
  ovr::Log log;
  log.SetEcho(false);
  auto store = ovr::SqliteStore::Open(dir.path() / "store.sqlite", log);
  if (!store->IsPersistent()) state.SkipWithError("store is not on disk");
  const auto keys = Keys();
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    for (const auto& key : keys) store->SetInt(key, round);
    std::ignore = store->Flush();
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_FlushSixtyKeys)->Unit(benchmark::kMicrosecond);

void BM_OpenAndReadSixtyKeys(benchmark::State& state) {
  TempDir dir;
  ovr::Log log;
  log.SetEcho(false);
  const auto file = dir.path() / "store.sqlite";
  const auto keys = Keys();
  {
    auto store = ovr::SqliteStore::Open(file, log);
    for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);
  }
  int64_t sum = 0;
  for (auto _ : state) {
    auto store = ovr::SqliteStore::Open(file, log);
    for (const auto& key : keys) sum += store->GetInt(key);
  }
  benchmark::DoNotOptimize(sum);
  if (log.Count(ovr::LogLevel::Warning) + log.Count(ovr::LogLevel::Error) != 0) {
    state.SkipWithError("store reported problems");
  }
}
BENCHMARK(BM_OpenAndReadSixtyKeys)->Unit(benchmark::kMicrosecond);

// One PRAGMA on a closed-and-reopened 60-key store, on an open connection.
void RunCheck(benchmark::State& state, const char* pragma) {
  TempDir dir;
  ovr::Log log;
  log.SetEcho(false);
  const auto file = dir.path() / "store.sqlite";
  {
    auto store = ovr::SqliteStore::Open(file, log);
    const auto keys = Keys();
    for (int i = 0; i < kKeys; ++i) store->SetInt(keys[i], i);
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    state.SkipWithError("cannot open the store");
  }
  for (auto _ : state) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
    const bool ok = sqlite3_step(stmt) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) == "ok";
    sqlite3_finalize(stmt);
    if (!ok) state.SkipWithError("the check failed");
  }
  sqlite3_close(db);
}

void BM_IntegrityCheck(benchmark::State& state) { RunCheck(state, "PRAGMA integrity_check"); }
BENCHMARK(BM_IntegrityCheck)->Unit(benchmark::kMicrosecond);

void BM_QuickCheck(benchmark::State& state) { RunCheck(state, "PRAGMA quick_check"); }
BENCHMARK(BM_QuickCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
