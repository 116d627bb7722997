#pragma once
// Walks the game as a player meets it (the terms panel, the ad cards, the
// start screen, its dialog and its settings with their pages, the level
// list, every level's briefing and kitchen, the tutorial's hints, and every
// dialog of level play) and draws each stop into an offscreen output. Every
// label drawn is measured as it was drawn: its text must fit its box, and its
// font must not be smaller than 14 px at 1280 x 720 (kMinReadableFontSize on
// the design canvas). In the
// kitchen no two stations' captions may overlap: each must read as its own.
// On the settings panel (the start screen's and the pause dialog's) every
// text and button keeps inside the panel's cream inner frame, and a shown
// banner does not cover the panel. An ad card's buttons keep clear of the
// canvas's edges.
//
// A variant is the output size and the settings to launch with, so that the
// same walk covers other text sizes and languages.
#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/sdl_ptr.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/text_cache.h"
#include "unit/support/game_fixture.h"

namespace ovr::label_fit {

struct Variant {
  const char* name;
  int width = 1280, height = 720;
  std::vector<std::pair<std::string, std::string>> settings;  // settings.ini keys and values
  bool fullSize = false;  // large text: no label may be shrunk below the size it is set to
};

inline void PrintTo(const Variant& v, std::ostream* os) { *os << v.name; }

// A label that can't be read: where it was seen, what it says and why.
struct Fault {
  std::string stop, path, text, why;
};

// The faults of one drawn label (none when it reads well). `minPx` is the
// smallest font allowed in the output's pixels; with `fullSize` the label must
// also be drawn at the size it is set to, not shrunk to fit.
std::vector<std::string> Judge(const SdlRenderer::LabelDrawn& label, int minPx, bool fullSize = false);

// An offscreen output of the variant's size that the real art is drawn into.
class Output {
 public:
  Output(int width, int height);
  bool ok() const { return renderer_ != nullptr; }
  // Draws the world whole and returns the labels drawn.
  const std::vector<SdlRenderer::LabelDrawn>& Draw(World& world);
  // Saves the last frame as a PNG (for a look at a stop that failed).
  bool Save(const std::string& file);
  int minPx() const { return minPx_; }
  // Output pixels a design pixel of the canvas takes.
  float scale() const { return renderer_->letterbox().scale; }
  // How wide the label's text was drawn, in output pixels (a wrapped text
  // is as wide as its box).
  int TextWidth(const SdlRenderer::LabelDrawn& label);

 private:
  SurfacePtr surface_;
  RendererPtr sdl_;
  std::unique_ptr<SdlRenderer> renderer_;
  int minPx_ = 14;
  std::map<std::pair<bool, int>, FontPtr> fonts_;  // by bold and size, for TextWidth
};

// The walk over the real game; Walk() returns every fault met, each label
// reported once.
class Walker : public testing_util::GameFixture {
 public:
  void Setup(const Variant& variant);
  std::vector<Fault> Walk();
  // How many labels the walk measured (so a walk that saw nothing fails).
  std::size_t measured() const { return measured_; }

 private:
  void Stop(const std::string& name);
  bool Until(const std::string& path, double seconds);
  void TapIfShown(const std::string& path);
  void CloseAds();
  void Level(int level);
  void Dialogs();
  void SettingsScreen();
  void Tutorial();
  // The market's cards as a player sees them: no "In this level" plate over
  // an item's picture, and every effect line inside its card, clear of the
  // picture and the price tag.
  void MarketCards(const std::string& name);

  std::unique_ptr<Output> out_;
  bool fullSize_ = false;
  std::vector<Fault> faults_;
  std::set<std::string> reported_;
  std::size_t measured_ = 0;
};

}  // namespace ovr::label_fit
