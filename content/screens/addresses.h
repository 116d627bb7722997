#pragma once
// The two web addresses the front end opens: the maker's page of games (the
// start screen's "More games") and the privacy policy (the terms panel).
#include <string>

namespace ovr::screens {

struct FrontEndAddresses {
  std::string moreGames = "https://ovenrush.example/games";
  std::string privacy = "https://ovenrush.example/privacy";
};

// The addresses in use for this run.
FrontEndAddresses CurrentAddresses();

}  // namespace ovr::screens
