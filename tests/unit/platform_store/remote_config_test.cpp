// The file-backed remote configuration.
#include "platform/remote_config.h"

#include <gtest/gtest.h>

#include "unit/support/temp_dir.h"

namespace ovr {
namespace {

TEST(FileRemoteConfig, ServesKeysFromTheirFilesOnceThereIsOne) {
  test::TempDir dir;
  EXPECT_FALSE(FileRemoteConfig(dir.path()).initialized()) << "no value files: not initialised";
  EXPECT_FALSE(FileRemoteConfig().initialized());
  // The value file must exist before the config is built here; the objects checked above had none
  // to find. The key is the file name without ".json".
  test::WriteFile(dir / "AdIds.json", R"({"_inter":["a","b","c"]})");
  FileRemoteConfig config(dir.path());
  ASSERT_TRUE(config.initialized());
  // The file's text comes back unchanged as a string; reading it as JSON is left to the caller.
  EXPECT_EQ(config.GetString("AdIds"), R"({"_inter":["a","b","c"]})");
  EXPECT_EQ(config.GetString("Other"), std::nullopt);
  EXPECT_EQ(config.GetString("../AdIds"), std::nullopt) << "a key never names a path";
}

}  // namespace
}  // namespace ovr
