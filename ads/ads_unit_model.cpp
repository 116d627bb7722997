/*
 * Turns the text of the ad-unit document into an AdsUnitModel or a reason for refusing it. The
 * nesting is measured on the raw text first, and only then does the JSON library parse it.
 * LeadingStrings then picks the usable entries of each member.
 */
#include "ads/ads_unit_model.h"

#include <nlohmann/json.hpp>

namespace ovr {
namespace {

// Deepest nesting of arrays and objects, outside strings; stops counting
// past `limit`, so a hostile document costs one linear scan.
int NestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped character does not end the string: in "a\"[" the inner quote is passed over and
      // the bracket is not counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"')
      inString = true;
    else if (c == '[' || c == '{') {
      // With a limit of 64, depth 64 passes and the 65th open bracket returns 65 at once. Kinds of
      // bracket are not matched here, as the parser refuses a mismatch.
      if (++depth > deepest && (deepest = depth) > limit) return deepest;
    } else if (c == ']' || c == '}')
      --depth;
  }
  return deepest;
}

std::vector<std::string> LeadingStrings(const nlohmann::json& doc, const char* member) {
  std::vector<std::string> out;
  auto it = doc.find(member);
  if (it == doc.end() || !it->is_array()) return out;
  for (const auto& entry : *it) {
    // For ["a", "b", 3, "c"] this keeps a and b; skipping the 3 instead would move c to another
    // index.
    if (!entry.is_string() || out.size() == AdsUnitModel::kUsedEntries) break;
    out.push_back(entry.get<std::string>());
  }
  return out;
}

}  // namespace

Result<AdsUnitModel> ParseAdsUnitModel(std::string_view text) {
  if (NestingDepth(text, AdsUnitModel::kMaxDepth) > AdsUnitModel::kMaxDepth) {
    return Failure("nested more than " + std::to_string(AdsUnitModel::kMaxDepth) + " levels deep");
  }
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return Failure("not valid JSON");
  if (!doc.is_object()) return Failure("not a JSON object");
  AdsUnitModel model;
  model._inter = LeadingStrings(doc, "_inter");
  model._rewarded = LeadingStrings(doc, "_rewarded");
  model._banner = LeadingStrings(doc, "_banner");
  model._rectBanner = LeadingStrings(doc, "_rectBanner");
  model._appOpen = LeadingStrings(doc, "_appOpen");
  model._rewardInter = LeadingStrings(doc, "_rewardInter");
  return model;
}

}  // namespace ovr
