#pragma once
// The autoplay player inside a level: each turn it reads the order cards,
// patience bars, table, ovens, serving places, machines, grill and trays
// from the screen and makes at most one tap, the most useful one: close an
// ad, serve what is ready, clear what burnt, move what is done, then make
// the next missing item of the customer it plans for (the oldest one, or
// the one with the least patience left).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/screen_view.h"
#include "platform/random.h"

namespace ovr::autoplay {

class LevelPlayer {
 public:
  LevelPlayer(ScreenView& view, const Skill& skill, uint64_t seed);
  ~LevelPlayer();

  // One turn at game time `now`; true when it tapped something.
  bool Turn(double now);
  // Watches the cards for customers that leave (served or out of patience).
  void Watch(double now);

  int served() const { return served_; }
  int lost() const { return lost_; }
  int taps() const { return taps_; }

 private:
  struct Want {
    std::string item;
    double priority;  // smaller first
  };
  struct Paths;
  struct Window {
    bool shown = false;
    double since = 0;  // when its card appeared
    double patience = 1;
  };

  std::vector<Want> Wants() const;
  bool Tap(ScreenView::PathId path);
  // Whether pizza `r` (its index in the pizza list) lies sliced on serving place `place`.
  bool SlicedPizza(int place, size_t r) const;
  bool TapIngredient(const std::string& name);
  bool Serve(const std::vector<Want>& wants);
  bool Tidy(const std::vector<Want>& wants);
  bool MakePizza(const std::vector<Want>& wants);
  bool MakeBurger(const std::vector<Want>& wants);
  bool Tutorial();

  ScreenView& view_;
  Skill skill_;
  Random rng_;
  std::unique_ptr<const Paths> paths_;
  std::array<Window, 3> windows_{};
  std::string tableRecipe_;  // the pizza being put together on the table
  int served_ = 0;
  int lost_ = 0;
  int taps_ = 0;
};

}  // namespace ovr::autoplay
