#pragma once
// An Outcome as GoogleTest reads it: EXPECT_TRUE(Done(call)) says the reason
// when the call failed.

#include <gtest/gtest.h>

#include "platform/outcome.h"

namespace ovr::test {

inline ::testing::AssertionResult Done(const Outcome& outcome) {
  if (outcome) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "failed: " << outcome.reason();
}

}  // namespace ovr::test
