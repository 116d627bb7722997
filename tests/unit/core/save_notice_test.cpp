// The notice that progress cannot be saved, in the game's own screens' scene.
#include "core/save_notice.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/store.h"
#include "platform/ui.h"
#include "tests/unit/support/game_fixture.h"

namespace ovr {
namespace {

constexpr const char* kPanel = "SaveNotice/Panel";
constexpr const char* kMessage = "SaveNotice/Panel/Message";

struct SaveNoticeTest : testing_util::GameFixture {
  bool Shown() const { return GameFixture::Shown(kPanel); }
  std::string Message() const { return At(kMessage)->GetComponent<Text>()->text(); }
};

TEST_F(SaveNoticeTest, AHealthyStoreShowsNothing) {
  PastSplash();
  ASSERT_NE(At(kPanel), nullptr);
  Frames(1);
  EXPECT_FALSE(Shown());
}

// The first-run defaults are flushed as the screens' scene starts: on a full
// disk that flush fails and the player is told, once in the run.
TEST_F(SaveNoticeTest, AFailedSaveIsToldOncePerRunInPlainWords) {
  store->FailFlushes("the disk is full");
  PastSplash();
  ASSERT_TRUE(Shown());
  EXPECT_EQ(Message(), "Your progress cannot be saved right now: the disk is full. The game keeps it and tries again.");

  // It stays readable while the game clock is stopped, then goes.
  world->clock().setTimeScale(0);
  Frames(SaveNotice::kShowSeconds - 1);
  EXPECT_TRUE(Shown());
  Frames(1.5);
  EXPECT_FALSE(Shown());

  // Later failures, even in a reloaded scene, do not bring it back.
  store->SetInt("TotalCoins", 5);
  EXPECT_FALSE(store->Flush().ok());
  world->LoadScene(1);
  Frames(1);
  EXPECT_FALSE(Shown());
}

TEST_F(SaveNoticeTest, ATapHidesIt) {
  store->FailFlushes("another program is using the saved progress file");
  PastSplash();
  ASSERT_TRUE(Shown());
  Tap(kPanel);
  EXPECT_FALSE(Shown());
}

TEST(SaveNoticeMessage, SaysWhetherTheProblemLastsTheWholeRun) {
  EXPECT_EQ(SaveNotice::MessageFor({Failure("the saved progress file is read-only"), true}).Render(),
            "Your progress will not be saved in this game: the saved progress file is read-only.");
  EXPECT_EQ(SaveNotice::MessageFor({Failure("the disk is full"), false}).Render(),
            "Your progress cannot be saved right now: the disk is full. The game keeps it and tries again.");
}

}  // namespace
}  // namespace ovr
