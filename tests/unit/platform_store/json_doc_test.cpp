/*
 * Checks that reading a JSON document into a record is all or nothing. A good document fills the
 * record silently; a bad one returns false, leaves the record as it was and logs a single warning
 * that starts with the caller's label.
 */
#include "platform/json_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"

namespace ovr {
namespace {

struct Units {
  std::vector<std::string> banner;
  int version = 0;
};

// The JSON library finds this function through the namespace of Units, so both must stay in the
// same one. A missing "_banner" throws, while a missing "version" gives 0. A "version" of the
// wrong type throws after the banner has been assigned, so that case proves a half-filled record
// doesn't reach the caller.
void from_json(const nlohmann::json& j, Units& u) {
  j.at("_banner").get_to(u.banner);
  u.version = j.value("version", 0);
}

TEST(ReadJsonDocument, ReadsAValidDocument) {
  Log log;
  log.SetEcho(false);
  Units u;
  ASSERT_TRUE(ReadJsonDocument(R"({"_banner": ["a", "b"], "version": 2})", u, log));
  EXPECT_EQ(u.banner, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(u.version, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST(ReadJsonDocument, BadDocumentsLeaveTheRecordUntouched) {
  const char* cases[] = {
      "",                                            // empty
      "{\"_banner\": [\"a\"",                        // cut short
      "{\"_banner\": [\"a\"]} trailing",             // junk after the document
      "[1, 2]",                                      // not an object
      "{\"version\": 1}",                            // member missing
      "{\"_banner\": [1, 2]}",                       // wrong element type
      "{\"_banner\": [\"a\"], \"version\": \"x\"}",  // wrong member type
      "{\"_banner\": [\"\xff\"]}",                   // invalid UTF-8
  };
  for (const char* text : cases) {
    Log log;
    log.SetEcho(false);
    Units u;
    u.banner = {"kept"};
    // Neither value is a default or appears in the documents, so both a reset and a partial fill
    // would show.
    u.version = 9;
    EXPECT_FALSE(ReadJsonDocument(text, u, log, "ad-unit document")) << text;
    EXPECT_EQ(u.banner, std::vector<std::string>{"kept"}) << text;
    EXPECT_EQ(u.version, 9) << text;
    ASSERT_EQ(log.Count(LogLevel::Warning), 1u) << text;
    EXPECT_EQ(log.TakeRecent().front().rfind("[warning] ad-unit document: ", 0), 0u) << text;
  }
}

}  // namespace
}  // namespace ovr
