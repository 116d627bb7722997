// The notice that progress cannot be saved, in the game's own screens' scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "content/screens/register.h"
#include "core/save_notice.h"
#include "platform/store.h"
#include "platform/ui.h"
#include "tests/unit/core/core_test_util.h"

namespace ovr {
namespace {

constexpr const char* kPanel = "SaveNotice/Panel";
constexpr const char* kMessage = "SaveNotice/Panel/Message";

struct SaveNoticeTest : ::testing::Test {
  MemoryStore* store = nullptr;
  std::unique_ptr<World> world;

  SaveNoticeTest() {
    auto owned = std::make_unique<MemoryStore>();
    store = owned.get();
    WorldServices services;
    services.store = std::move(owned);
    world = std::make_unique<World>(std::move(services));
    RegisterOvenRushScenes(*world);
  }
  void Launch() {
    world->LoadScene(0);
    testing_util::Run(*world, 2.2);  // past the splash: the screens' scene is loaded
    ASSERT_EQ(world->activeScene().buildIndex(), 1);
  }
  bool Shown() {
    Element* panel = world->Find(kPanel);
    return panel != nullptr && panel->activeInHierarchy();
  }
  std::string Message() { return world->Find(kMessage)->GetComponent<Text>()->text(); }
};

TEST_F(SaveNoticeTest, AHealthyStoreShowsNothing) {
  Launch();
  ASSERT_NE(world->Find(kPanel), nullptr);
  testing_util::Run(*world, 1);
  EXPECT_FALSE(Shown());
}

// The first-run defaults are flushed as the screens' scene starts: on a full
// disk that flush fails and the player is told, once in the run.
TEST_F(SaveNoticeTest, AFailedSaveIsToldOncePerRunInPlainWords) {
  store->FailFlushes("the disk is full");
  Launch();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Message(), "Your progress cannot be saved right now: the disk is full. The game keeps it and tries again.");

  // It stays readable while the game clock is stopped, then goes.
  world->clock().setTimeScale(0);
  testing_util::Run(*world, SaveNotice::kShowSeconds - 1);
  EXPECT_TRUE(Shown());
  testing_util::Run(*world, 1.5);
  EXPECT_FALSE(Shown());

  // Later failures, even in a reloaded scene, do not bring it back.
  store->SetInt("TotalCoins", 5);
  EXPECT_FALSE(store->Flush().ok);
  world->LoadScene(1);
  testing_util::Run(*world, 1);
  EXPECT_FALSE(Shown());
}

TEST_F(SaveNoticeTest, ATapHidesIt) {
  store->FailFlushes("another program is using the saved progress file");
  Launch();
  ASSERT_TRUE(Shown());
  ASSERT_TRUE(world->input().Click(*world->Find(kPanel)));
  world->Settle();
  EXPECT_FALSE(Shown());
}

TEST(SaveNoticeMessage, SaysWhetherTheProblemLastsTheWholeRun) {
  EXPECT_EQ(SaveNotice::MessageFor({false, true, "the saved progress file is read-only"}),
            "Your progress will not be saved in this game: the saved progress file is read-only.");
  EXPECT_EQ(SaveNotice::MessageFor({false, false, "the disk is full"}),
            "Your progress cannot be saved right now: the disk is full. The game keeps it and tries again.");
}

}  // namespace
}  // namespace ovr
