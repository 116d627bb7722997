// Behaviour every store shares, run against MemoryStore and both kinds of SqliteStore.

#include "platform/store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/log.h"
#include "unit/support/outcome_check.h"
#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

// Holds each store implementation to the same behaviour. A StoreKind pairs a name with a factory,
// the fixture's SetUp calls that factory with its own log and folder, and each TEST_P body then
// works through the Store interface alone, so it can't depend on the implementation. The last test
// stands apart: it uses MemoryStore directly because it needs Committed.
struct StoreKind {
  const char* name;
  std::function<std::unique_ptr<Store>(Log&, const test::TempDir&)> make;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in messages; without it,
// the parameter would appear as raw bytes.
void PrintTo(const StoreKind& k, std::ostream* os) { *os << k.name; }

class StoreContract : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    // Comes before the factory call, so messages logged while the store opens are kept quiet too.
    log_.SetEcho(false);
    store_ = GetParam().make(log_, dir_);
  }
  test::TempDir dir_;
  Log log_;
  // Declared last and therefore destroyed first: a file store commits in its destructor and still
  // needs the folder and the log then.
  std::unique_ptr<Store> store_;
};

TEST_P(StoreContract, MissingKeysGiveTheDefault) {
  EXPECT_EQ(store_->GetInt("TotalCoins"), 0);
  EXPECT_EQ(store_->GetInt("RecipeRange", 3), 3);
  EXPECT_FALSE(store_->HasKey("TotalCoins"));
  store_->DeleteKey("TotalCoins");  // deleting a missing key is harmless
  // Still empty after the reads and the delete, so neither of them creates a key.
  EXPECT_TRUE(store_->All().empty());
}

TEST_P(StoreContract, RoundTripsIncludingInt32Extremes) {
  const std::pair<const char*, int32_t> cases[] = {
      {"zero", 0},
      {"one", 1},
      {"minus", -1},
      {"max", std::numeric_limits<int32_t>::max()},
      {"min", std::numeric_limits<int32_t>::min()},
  };
  for (const auto& [key, value] : cases) store_->SetInt(key, value);
  // Reads start only after all the writes, so a write that disturbs an earlier key is caught. The
  // fallback 77 is none of the stored values, which also tells a stored 0 from a missing key.
  for (const auto& [key, value] : cases) {
    EXPECT_TRUE(store_->HasKey(key)) << key;
    EXPECT_EQ(store_->GetInt(key, 77), value) << key;
  }
  store_->SetInt("one", 2);
  EXPECT_EQ(store_->GetInt("one"), 2);
}

TEST_P(StoreContract, KeysAreExactAndCaseSensitive) {
  store_->SetInt("STARS1", 3);
  EXPECT_FALSE(store_->HasKey("stars1"));
  // A trailing space makes a different key, and so does a shorter prefix on the next line.
  EXPECT_FALSE(store_->HasKey("STARS1 "));
  EXPECT_FALSE(store_->HasKey("STARS"));
  store_->SetInt("stars1", 1);
  EXPECT_EQ(store_->GetInt("STARS1"), 3);
  EXPECT_EQ(store_->GetInt("stars1"), 1);
}

TEST_P(StoreContract, DeleteAndAllSortedByKey) {
  store_->SetInt("b", 2);
  store_->SetInt("a", 1);
  store_->SetInt("B", 20);
  store_->SetInt("c", 3);
  store_->DeleteKey("c");
  EXPECT_FALSE(store_->HasKey("c"));
  EXPECT_EQ(store_->GetInt("c", -5), -5);
  // Order is by byte value, not alphabetical without case: 'B' is 66 and 'a' is 97, so "B" comes
  // first.
  const std::vector<std::pair<std::string, int32_t>> expected = {{"B", 20}, {"a", 1}, {"b", 2}};
  EXPECT_EQ(store_->All(), expected);
}

// Four test bodies times three kinds give twelve tests. The kind's name becomes part of the test
// name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Stores, StoreContract,
                         ::testing::Values(StoreKind{"Memory",
                                                     [](Log&, const test::TempDir&) -> std::unique_ptr<Store> {
                                                       return std::make_unique<MemoryStore>();
                                                     }},
                                           StoreKind{"SqliteInMemory",
                                                     [](Log& log, const test::TempDir&) -> std::unique_ptr<Store> {
                                                       return SqliteStore::OpenInMemory(log);
                                                     }},
                                           StoreKind{"SqliteFile",
                                                     [](Log& log, const test::TempDir& dir) -> std::unique_ptr<Store> {
                                                       // The folder belongs to the fixture object, which
                                                       // GoogleTest makes anew for each test, so the file
                                                       // never holds keys from an earlier one.
                                                       return SqliteStore::Open(dir / "store.sqlite", log);
                                                     }}),
                         [](const ::testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

TEST(MemoryStore, CommittedShowsTheContentAtTheLastFlush) {
  MemoryStore store;
  store.SetInt("RateUs", 0);
  EXPECT_TRUE(test::Done(store.Flush()));
  store.SetInt("RateUs", 1);
  store.SetInt("TotalCoins", 40);
  EXPECT_EQ(store.FlushCount(), 1u);
  // Neither the later RateUs = 1 nor the new TotalCoins may show here: the committed content is a
  // snapshot, not a view of the live keys.
  const std::vector<std::pair<std::string, int32_t>> atFlush = {{"RateUs", 0}};
  EXPECT_EQ(store.Committed(), atFlush);
  EXPECT_TRUE(test::Done(store.Flush()));
  EXPECT_EQ(store.FlushCount(), 2u);
  EXPECT_EQ(store.Committed(), store.All());
}

}  // namespace
}  // namespace ovr
