// Cost of the saved store's two hot moments: a flush of 60 changed keys (one
// committed transaction, fsync included) and opening a store file and
// reading its 60 keys. The temp folder follows $TMPDIR; on tmpfs the sync
// is nearly free, so point TMPDIR at a real disk to see its cost.

#include <benchmark/benchmark.h>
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
    store->Flush();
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

}  // namespace

BENCHMARK_MAIN();
