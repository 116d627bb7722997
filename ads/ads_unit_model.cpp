/*
 * Turns the ad-unit document into an AdsUnitModel. The text must pass a nesting check before it is
 * parsed, and LeadingStrings then picks the usable entries of each member.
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
      // The new depth is stored in deepest before it is compared with limit: at limit 64 the 65th
      // open bracket returns 65. Text with surplus closing brackets can take depth below zero, but
      // the parser refuses it.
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
    // Stops at the first entry that isn't a string instead of skipping it, so positions never
    // shift: ["a", 5, "b"] gives only "a".
    if (!entry.is_string() || out.size() == AdsUnitModel::kUsedEntries) break;
    out.push_back(entry.get<std::string>());
  }
  return out;
}

}  // namespace

bool ParseAdsUnitModel(std::string_view text, AdsUnitModel& out, std::string& error) {
  if (NestingDepth(text, AdsUnitModel::kMaxDepth) > AdsUnitModel::kMaxDepth) {
    error = "nested more than " + std::to_string(AdsUnitModel::kMaxDepth) + " levels deep";
    return false;
  }
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not valid JSON";
    return false;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return false;
  }
  // Filled apart from out and moved over at the end, so a refused document leaves the caller's
  // model as it was.
  AdsUnitModel model;
  model._inter = LeadingStrings(doc, "_inter");
  model._rewarded = LeadingStrings(doc, "_rewarded");
  model._banner = LeadingStrings(doc, "_banner");
  model._rectBanner = LeadingStrings(doc, "_rectBanner");
  model._appOpen = LeadingStrings(doc, "_appOpen");
  model._rewardInter = LeadingStrings(doc, "_rewardInter");
  out = std::move(model);
  return true;
}

}  // namespace ovr
