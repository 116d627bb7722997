// The ad-unit loader: which identifiers a document replaces, and that no
// document, however broken, changes more than the documented prefix.
#include "ads/ads_unit_loader.h"

#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "platform/random.h"

namespace ovr::ads_test {
namespace {

// A remote configuration holding one value for "AdIds".
class OneValueConfig final : public RemoteConfig {
 public:
  std::optional<std::string> value;
  bool initialized() const override { return true; }
  std::optional<std::string> GetString(std::string_view key) const override {
    // An unset value and an unknown key look the same to the caller: both give nullopt.
    return key == "AdIds" ? value : std::nullopt;
  }
};

// The members in the loader's order of assignment.
constexpr std::array<const char*, 6> kOrder{"_inter",  "_rewarded",   "_appOpen",
                                            "_banner", "_rectBanner", "_rewardInter"};
using AllIds = std::array<AdUnitIds, 6>;

// Puts the loader from the facade's own prefab in front of a configuration the test controls. Feed
// drives it directly, without the five-second wait, and Snapshot and Restore let one facade serve
// many documents.
class LoaderTest : public AdsFixture {
 protected:
  LoaderTest() {
    auto config = std::make_unique<OneValueConfig>();
    remote = config.get();
    world.SetRemoteConfig(std::move(config));
    loader = world.ComponentsOfType<AdsUnitLoader>().front();
    // Discards the lines logged while the facade was built, so the first count of warnings starts
    // from nothing.
    world.log().TakeRecent();
  }

  std::array<AdUnitIds*, 6> Lists() {
    // The order must match kOrder: Expected numbers its lists by position there, and the cases
    // below use the same numbers. Swapping two entries here would compare the wrong lists.
    return {&ads->_inter->adUnitIds,  &ads->_rewarded->adUnitIds,   &ads->_appOpen->adUnitIds,
            &ads->_banner->adUnitIds, &ads->_rectBanner->adUnitIds, &ads->_rewardInter->adUnitIds};
  }
  AllIds Snapshot() {
    AllIds out;
    auto lists = Lists();
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = *lists[i];
    return out;
  }
  void Restore(const AllIds& ids) {
    auto lists = Lists();
    for (std::size_t i = 0; i < ids.size(); ++i) *lists[i] = ids[i];
  }
  int AdIdsWarnings() {
    int n = 0;
    // The comparison yields 0 or 1, so n counts matching lines.
    for (const auto& l : world.log().TakeRecent()) n += l.find("[warning] AdIds:") != std::string::npos;
    return n;
  }
  // Feeds one document; returns the warnings it caused.
  int Feed(std::optional<std::string> doc) {
    remote->value = std::move(doc);
    loader->ReteriveAdIds();
    return AdIdsWarnings();
  }

  OneValueConfig* remote = nullptr;
  AdsUnitLoader* loader = nullptr;
};

// What the documented rules give for `text` over `before`, worked out with
// the JSON library directly: a document nested deeper than the limit, not
// valid or not an object changes nothing; otherwise entries 0, 1, 2 of the
// members in order until the first entry that is missing or not a string.
// `complete` says whether all eighteen were set.
AllIds Expected(const std::string& text, const AllIds& before, bool& complete) {
  complete = false;
  bool tooDeep = false;
  // Returning true keeps every element, so the callback only observes the depth and the parse
  // result stays complete. The check against the limit is made afterwards through tooDeep.
  nlohmann::json::parser_callback_t depthCheck = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > AdsUnitModel::kMaxDepth) tooDeep = true;
    return true;
  };
  // With exceptions switched off, invalid text gives a discarded value, which the next line treats
  // like any other unusable document.
  nlohmann::json doc = nlohmann::json::parse(text, depthCheck, false);
  if (tooDeep || doc.is_discarded() || !doc.is_object()) return before;
  AllIds out = before;
  // The index is the outer loop, so all six first entries are set before any second one. Without
  // \"_banner\", the lists 0, 1 and 2 get their entry 0, then list 3 is missing and the walk ends
  // with three identifiers replaced.
  for (std::size_t index = 0; index < 3; ++index)
    for (std::size_t m = 0; m < kOrder.size(); ++m) {
      auto it = doc.find(kOrder[m]);
      if (it == doc.end() || !it->is_array() || it->size() <= index || !(*it)[index].is_string()) return out;
      out[m][index] = (*it)[index].get<std::string>();
    }
  complete = true;
  return out;
}

// The members are written in another order than kOrder and \"_banner\" has four entries, so a
// loader that followed the text's order or took every entry would be caught.
std::string FullDocument() {
  return R"({"_inter":["i0","i1","i2"],"_rewarded":["r0","r1","r2"],"_banner":["b0","b1","b2","b3"],)"
         R"("_rectBanner":["m0","m1","m2"],"_appOpen":["a0","a1","a2"],"_rewardInter":["x0","x1","x2"]})";
}

TEST_F(LoaderTest, RetrievesTheDocumentFiveSecondsAfterItsFirstFrame) {
  remote->value = FullDocument();
  // 294 frames stay short of five seconds and the next 12 pass it, reaching about 5.1 s, so the
  // first check must still find the default.
  Run(4.9);
  EXPECT_EQ(ads->_banner->adUnitIds[0], DefaultAdUnitIds::Banner()[0]);
  Run(0.2);
  EXPECT_EQ(ads->_banner->adUnitIds, (AdUnitIds{"b0", "b1", "b2"})) << "a fourth entry is ignored";
  EXPECT_EQ(ads->_rewardInter->adUnitIds, (AdUnitIds{"x0", "x1", "x2"}));
  EXPECT_EQ(AdIdsWarnings(), 0);
}

TEST_F(LoaderTest, DocumentsThatRunOutStopThereAndKeepWhatWasSetBefore) {
  struct Case {
    const char* what;
    std::string doc;
    std::vector<std::pair<int, int>> set;  // (list, index) replaced, in the loader's order
  };
  auto without = [](const std::string& member) {
    nlohmann::json d = nlohmann::json::parse(FullDocument());
    d.erase(member);
    return d.dump();
  };
  // Keeps the first n entries of one member. With two left in \"_rewardInter\", the walk fails at
  // its very last assignment, so 17 of the 18 identifiers are replaced.
  auto shortened = [](const std::string& member, std::size_t n) {
    nlohmann::json d = nlohmann::json::parse(FullDocument());
    d[member].erase(d[member].begin() + static_cast<long>(n), d[member].end());
    return d.dump();
  };
  const Case cases[] = {
      {"no _banner", without("_banner"), {{0, 0}, {1, 0}, {2, 0}}},
      {"_inter missing", without("_inter"), {}},
      {"_rewardInter with two entries",
       shortened("_rewardInter", 2),
       {{0, 0},
        {1, 0},
        {2, 0},
        {3, 0},
        {4, 0},
        {5, 0},
        {0, 1},
        {1, 1},
        {2, 1},
        {3, 1},
        {4, 1},
        {5, 1},
        {0, 2},
        {1, 2},
        {2, 2},
        {3, 2},
        {4, 2}}},
      {"not JSON", "{\"_inter\": [", {}},
      {"an array", "[1,2,3]", {}},
      {"empty", "", {}},
  };
  const AllIds defaults = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the defaults, since a partly applied document would otherwise show
    // through in the next comparison.
    Restore(defaults);
    EXPECT_EQ(Feed(c.doc), 1) << "one clear log line";
    AllIds expected = defaults;
    // The complete result serves as the source of values, and only the listed pairs are copied
    // from it, so each case names positions and not identifiers.
    const AllIds full = [&] {
      bool complete = false;
      return Expected(FullDocument(), defaults, complete);
    }();
    for (auto [list, index] : c.set) expected[list][index] = full[list][index];
    EXPECT_EQ(Snapshot(), expected);
  }
  Restore(defaults);
  EXPECT_EQ(Feed(std::nullopt), 1) << "no value at all";
  EXPECT_EQ(Snapshot(), defaults);
}

// Malformed documents of every kind: none may crash the loader (this suite
// also runs in the sanitizer build) or change anything beyond the rules.
TEST_F(LoaderTest, FuzzedDocumentsChangeNoMoreThanTheRulesAllow) {
  const std::string full = FullDocument();
  std::vector<std::string> docs;
  // Runs from the empty text up to and including the whole document, which is the one truncation
  // that must load completely and cause no warning.
  for (std::size_t n = 0; n <= full.size(); ++n) docs.push_back(full.substr(0, n));  // every truncation
  // The values differ in where the walk stops. [1,2,3] fails at index 0, whereas [\"a\",2,\"c\"]
  // passes the first round, so all six first entries are replaced before it fails at index 1.
  for (const char* member : kOrder)
    for (const char* value : {"7", "null", "\"i0\"", "{}", "[1,2,3]", "[\"a\",2,\"c\"]", "[true]", "[[\"a\"]]"}) {
      nlohmann::json d = nlohmann::json::parse(full);
      d[member] = nlohmann::json::parse(value);
      docs.push_back(d.dump());
    }
  // A valid document with an oversized array: only its first entry is used, because \"_rewarded\"
  // is missing right after it.
  std::string huge = R"({"_inter":[)";
  for (int i = 0; i < 200000; ++i) huge += "\"id\",";
  huge += R"("last"]})";
  docs.push_back(huge);
  docs.push_back(std::string(100000, '[') + std::string(100000, ']'));
  docs.push_back(R"({"_inter":)" + std::string(50000, '[') + std::string(50000, ']') + "}");
  docs.push_back(R"({"_x":)" + std::string(70, '[') + std::string(70, ']') + full.substr(1));
  // None of these byte sequences is valid UTF-8. Each goes between the i and the 0 of the first
  // identifier, so the damage lies inside a string and the parser has to reject the whole
  // document.
  for (const char* bad : {"\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\x80"}) {
    std::string d = full;
    d.insert(d.find("i0") + 1, bad);
    docs.push_back(d);
  }
  // The escape is half of a surrogate pair with no partner, which the JSON library rejects
  // although the text itself is plain ASCII.
  docs.push_back(R"({"_inter":["\ud800","b","c"]})");
  // The fixed seed produces the same documents on each run, so the number in a failure message can
  // be traced again.
  Random random(12);
  for (int i = 0; i < 3000; ++i) {
    std::string d = full;
    const int edits = random.Range(1, 5);
    // Erasures can shorten the text, and a position can be drawn only while at least one byte is
    // left.
    for (int e = 0; e < edits && !d.empty(); ++e) {
      const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(d.size())));
      const char byte = static_cast<char>(random.Range(0, 256));
      switch (random.Range(0, 3)) {
        case 0:
          d[at] = byte;
          break;
        case 1:
          d.insert(d.begin() + static_cast<long>(at), byte);
          break;
        default:
          d.erase(at, 1);
          break;
      }
    }
    docs.push_back(std::move(d));
  }

  const AllIds defaults = Snapshot();
  for (std::size_t i = 0; i < docs.size(); ++i) {
    Restore(defaults);
    const int warnings = Feed(docs[i]);
    bool complete = false;
    const AllIds expected = Expected(docs[i], defaults, complete);
    ASSERT_EQ(Snapshot(), expected) << "document " << i << ": " << docs[i].substr(0, 200);
    // A document that sets all eighteen identifiers must stay silent, and one that stops anywhere
    // earlier must log exactly one warning.
    ASSERT_EQ(warnings, complete ? 0 : 1) << "document " << i << ": " << docs[i].substr(0, 200);
  }
}

}  // namespace
}  // namespace ovr::ads_test
