#pragma once
// The ad-unit document: a JSON object with six arrays of identifiers,
//   {"_inter": [...], "_rewarded": [...], "_banner": [...],
//    "_rectBanner": [...], "_appOpen": [...], "_rewardInter": [...]}
// Entries 0, 1 and 2 of each array are used; further ones are ignored.
//
// Reading is lenient where the loader needs it and strict where it must be:
// a document that is not a JSON object (bad syntax, invalid UTF-8, nesting
// deeper than kMaxDepth) is refused whole; a member that is missing or not
// an array reads as empty, and an array keeps only its leading strings (up
// to three), so the loader stops exactly where the usable entries end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/outcome.h"

namespace ovr {

struct AdsUnitModel {
  static constexpr int kMaxDepth = 64;
  static constexpr std::size_t kUsedEntries = 3;

  std::vector<std::string> _inter;
  std::vector<std::string> _rewarded;
  std::vector<std::string> _banner;
  std::vector<std::string> _rectBanner;
  std::vector<std::string> _appOpen;
  std::vector<std::string> _rewardInter;
};

// The document's model, or the reason it is refused.
Result<AdsUnitModel> ParseAdsUnitModel(std::string_view text);

}  // namespace ovr
