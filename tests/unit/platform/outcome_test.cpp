// The engine's one error shape: what a caller can get wrong when reading an
// Outcome or a Result, and what a failing call can get wrong when making one.
#include "platform/outcome.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ovr {
namespace {

Outcome FailIf(bool fail, std::string why) {
  if (fail) return Failure(std::move(why));
  return {};
}

Result<std::string> NameOrFailure(bool fail, std::string text) {
  if (fail) return Failure(std::move(text));
  return text;
}

TEST(Outcome, OkOrFailedWithTheReasonAsGiven) {
  struct Case {
    const char* name;
    bool fail;
    std::string why;
    bool ok;
    std::string reason;
  };
  const Case cases[] = {
      {"done", false, "ignored", true, ""},
      {"failed", true, "cannot read settings.ini", false, "cannot read settings.ini"},
      // A failure with nothing to say is still a failure.
      {"failed without words", true, "", false, ""},
      {"reason kept byte for byte", true, "  line 3: bad value 'x'\n", false, "  line 3: bad value 'x'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome o = FailIf(c.fail, c.why);
    EXPECT_EQ(o.ok(), c.ok);
    EXPECT_EQ(static_cast<bool>(o), c.ok);
    EXPECT_EQ(o.reason(), c.reason);
  }
}

TEST(Result, AStringValueIsNeverTakenForTheReason) {
  // The value and the reason share a type here: only how it was made decides.
  const Result<std::string> empty = NameOrFailure(false, "");
  ASSERT_TRUE(empty.ok());
  EXPECT_EQ(*empty, "");
  EXPECT_EQ(empty.reason(), "");

  const Result<std::string> named = NameOrFailure(false, "the disk is full");
  ASSERT_TRUE(named.ok());
  EXPECT_EQ(named.value(), "the disk is full");
  EXPECT_TRUE(named.outcome().ok());

  const Result<std::string> failed = NameOrFailure(true, "the disk is full");
  ASSERT_FALSE(failed);
  EXPECT_EQ(failed.reason(), "the disk is full");
  const Outcome carried = failed.outcome();
  EXPECT_FALSE(carried.ok());
  EXPECT_EQ(carried.reason(), "the disk is full");
}

TEST(Result, HoldsAValueThatCanOnlyBeMoved) {
  Result<std::unique_ptr<int>> made = std::make_unique<int>(7);
  ASSERT_TRUE(made);
  EXPECT_EQ(**made, 7);
  std::unique_ptr<int> taken = std::move(made).value();
  ASSERT_NE(taken, nullptr);
  EXPECT_EQ(*taken, 7);

  const Result<std::unique_ptr<int>> none = Failure("no file");
  EXPECT_FALSE(none.ok());
  EXPECT_EQ(none.reason(), "no file");
}

TEST(ResultDeathTest, ReadingTheValueOfAFailureStopsWithTheReason) {
  const Result<int> failed = Failure("the module is missing");
  EXPECT_DEATH(std::ignore = failed.value(), "Result read without a value \\(failed: the module is missing\\)");
}

}  // namespace
}  // namespace ovr
