// The notice that a web page could not be opened, in the game's own scenes:
// the policy link of the first launch's terms panel and the start screen's
// "More games", whether the opener fails at once or ends with an error later.
#include "core/web_notice.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ui.h"
#include "platform/url_opener.h"
#include "tests/unit/support/game_fixture.h"

namespace ovr {
namespace {

struct WebNoticeTest : testing_util::GameFixture {
  RecordingUrlOpener& Urls() { return static_cast<RecordingUrlOpener&>(world->urls()); }
  bool NoticeShown() const { return Shown("WebNotice/Panel"); }
  std::string Message() const { return At("WebNotice/Panel/Message")->GetComponent<Text>()->text(); }
};

TEST_F(WebNoticeTest, TellsThePlayerWhenAPageCouldNotBeOpened) {
  struct Case {
    const char* what;
    bool missing;         // the opener cannot start
    bool failsLater;      // it started, then ended with an error
    bool policyOnSplash;  // else "More games" on the start screen
  };
  const Case cases[] = {
      {"policy link, no opener", true, false, true}, {"policy link, opener fails later", false, true, true},
      {"more games, no opener", true, false, false}, {"more games, opener fails later", false, true, false},
      {"more games, opened", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshInstall();
    if (c.policyOnSplash) {
      Launch();
    } else {
      PastSplash();
    }
    Frames(0.1);
    EXPECT_FALSE(NoticeShown());
    Urls().openerMissing = c.missing;
    Tap(c.policyOnSplash ? "Splash/TermsPanel/Dialog/Policy" : "Root/MainMenu/MoreGames");
    if (c.failsLater) Urls().OpenerFailed();
    Frames(0.1);
    const bool expected = c.missing || c.failsLater;
    ASSERT_EQ(NoticeShown(), expected);
    if (!expected) continue;
    EXPECT_EQ(Message(), WebNotice::kMessage);
    Frames(WebNotice::kShowSeconds);
    EXPECT_FALSE(NoticeShown()) << "it goes by itself";
  }
}

}  // namespace
}  // namespace ovr
