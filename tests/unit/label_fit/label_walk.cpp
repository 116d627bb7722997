#include "unit/label_fit/label_walk.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/screens/widgets.h"
#include "core/saved_keys.h"
#include "market/market_items.h"
#include "platform/ad_service.h"
#include "platform/ad_service_simulated.h"
#include "platform/ui.h"
#include "unit/support/outcome_check.h"

namespace ovr::label_fit {
namespace {

constexpr int kLevels = 10;
const std::string kDialogs = "Root/Gameplay/Dialogs";
const std::string kKitchen = "Root/Gameplay/Kitchen/";

// Where a label's text was drawn, in world units.
struct Area {
  float x0, y0, x1, y1;
  bool Overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  bool Holds(const Area& o) const { return x0 <= o.x0 && o.x1 <= x1 && y0 <= o.y0 && o.y1 <= y1; }
};

Area BoxOf(const Element& e) {
  const Vec3 c = e.worldPosition();
  const Vec2 s = e.size();
  return {c.x - s.x / 2, c.y - s.y / 2, c.x + s.x / 2, c.y + s.y / 2};
}

// The settings panel (the start screen's or the pause dialog's) a label is
// drawn on: its nearest ancestor drawn with panel art.
const Element* PanelOf(const Element& e) {
  if (e.Path().find("/SettingsPanel/Frame/") == std::string::npos) return nullptr;
  for (const Element* p = e.parent(); p != nullptr; p = p->parent())
    if (const Image* image = p->GetComponent<Image>(); image && image->sprite().rfind("panel", 0) == 0) return p;
  return nullptr;
}

// The cream inside of the panel art, within its rim: the art is 900 x 600
// (panel_small too), stretched over the element, with the inside from
// (27, 27) down to the line drawn along its foot at 550 (547 its top edge).
Area InnerFrame(const Element& panel) {
  const Area a = BoxOf(panel);
  const float w = a.x1 - a.x0, h = a.y1 - a.y0;
  return {a.x0 + w * 27 / 900, a.y0 + h * 27 / 600, a.x1 - w * 27 / 900, a.y1 - h * 53 / 600};
}

// The strip along the canvas's foot that a shown banner covers.
Area BannerStrip() {
  const BannerSize size = BannerSize::FullWidthAdaptive();
  return {0, screens::kCanvasHeight - size.height, size.width, screens::kCanvasHeight};
}

Area TextArea(const SdlRenderer::LabelDrawn& label, int textWidth, float pxPerUnit) {
  const Element& e = label.text->element();
  const Vec3 c = e.worldPosition();
  const float w = static_cast<float>(textWidth) / pxPerUnit, h = static_cast<float>(label.h) / pxPerUnit;
  float x0 = c.x - w / 2;
  if (label.text->align() == TextAlign::Left) x0 = c.x - e.size().x / 2;
  if (label.text->align() == TextAlign::Right) x0 = c.x + e.size().x / 2 - w;
  const auto rim = static_cast<float>(label.text->outline());  // the outline is seen as the letters' edge
  return {x0 - rim, c.y - h / 2, x0 + w + rim, c.y + h / 2};
}

// Where an element lies, in world units.
Area Bounds(const Element& e) {
  const Vec3 c = e.worldPosition(), k = e.worldScale();
  const float w = e.size().x * k.x / 2, h = e.size().y * k.y / 2;
  return {c.x - w, c.y - h, c.x + w, c.y + h};
}

bool Inside(const Area& a, const Area& box) { return a.x0 >= box.x0 && a.x1 <= box.x1 && a.y0 >= box.y0 && a.y1 <= box.y1; }

// A station's caption: a "Label" of the kitchen's own (not of a hint plate).
bool IsCaption(const std::string& path) {
  return path.rfind(kKitchen, 0) == 0 && path.size() > 6 && path.compare(path.size() - 6, 6, "/Label") == 0;
}

}  // namespace

std::vector<std::string> Judge(const SdlRenderer::LabelDrawn& label, int minPx, bool fullSize) {
  std::vector<std::string> why;
  auto pair = [](int a, int b) { return std::to_string(a) + " > " + std::to_string(b); };
  if (label.w > label.boxW) why.push_back("wider than its box (" + pair(label.w, label.boxW) + " px)");
  if (label.h > label.boxH) why.push_back("taller than its box (" + pair(label.h, label.boxH) + " px)");
  if (label.px < minPx)
    why.push_back("drawn at " + std::to_string(label.px) + " px, below " + std::to_string(minPx) + " px");
  if (fullSize && label.px < label.setPx)
    why.push_back("shrunk to " + std::to_string(label.px) + " px from its large size of " +
                  std::to_string(label.setPx) + " px");
  return why;
}

Output::Output(int width, int height) {
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
  if (!surface_) return;
  sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!sdl_) return;
  RendererConfig config;
  config.spriteDir = std::string(OVR_SOURCE_DIR) + "/assets/sprites";
  SDL_Surface* target = surface_.get();
  config.softwareTarget = [target] { return target; };
  renderer_ = SdlRenderer::Create(sdl_.get(), config).value_or(nullptr);
  if (!renderer_) return;
  renderer_->RecordLabels(true);
  // The floor is 14 px at 1280 x 720 and grows with the output.
  const Letterbox fit = Letterbox::Fit(width, height);
  minPx_ = static_cast<int>(std::lround(kMinReadableFontSize * fit.scale));
}

const std::vector<SdlRenderer::LabelDrawn>& Output::Draw(World& world) {
  renderer_->Draw(world, DrawMode::Whole);
  SDL_RenderPresent(sdl_.get());
  return renderer_->labelsDrawn();
}

int Output::TextWidth(const SdlRenderer::LabelDrawn& label) {
  const bool bold = label.text->bold();
  FontPtr& font = fonts_[{bold, label.px}];
  if (!font) {
    const LabelFonts files = LabelFontFiles(kDefaultFontDir);
    font.reset(TTF_OpenFont((bold ? files.bold : files.regular).c_str(), label.px));
  }
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font.get(), label.text->text().c_str(), &w, &h) != 0) return label.w;
  return std::min(w, label.w);
}

bool Output::Save(const std::string& file) { return IMG_SavePNG(surface_.get(), file.c_str()) == 0; }

void Walker::Setup(const Variant& variant) {
  for (const auto& [key, value] : variant.settings) {
    EXPECT_TRUE(test::Done(world->settings().Set(key, value))) << key;
  }
  fullSize_ = variant.fullSize;
  out_ = std::make_unique<Output>(variant.width, variant.height);
  ASSERT_TRUE(out_->ok()) << SDL_GetError();
}

void Walker::Stop(const std::string& name) {
  Frames(1.0);  // dialogs and pop-ins settle
  const float pxPerUnit = out_->scale() / world->input().camera().Scale();
  std::vector<std::pair<std::string, Area>> captions;
  const Element* shownBanner = world->Find(SimulatedAdService::kBannerName);
  const bool banner = shownBanner != nullptr && shownBanner->activeInScene();
  for (const SdlRenderer::LabelDrawn& label : out_->Draw(*world)) {
    ++measured_;
    const std::string path = label.text->element().Path();
    if (IsCaption(path)) {
      const Area area = TextArea(label, out_->TextWidth(label), pxPerUnit);
      for (const auto& [other, otherArea] : captions)
        if (area.Overlaps(otherArea) && reported_.insert(path + "\n" + other).second)
          faults_.push_back({name, path, label.text->text(), "overlaps the caption " + other});
      captions.emplace_back(path, area);
    }
    if (const Element* panel = PanelOf(label.text->element()); panel && !label.text->text().empty()) {
      const Area inner = InnerFrame(*panel);
      const Area text = TextArea(label, out_->TextWidth(label), pxPerUnit);
      if (!inner.Holds(text) && reported_.insert(path + "\nframe").second)
        faults_.push_back({name, path, label.text->text(), "runs over the frame of " + panel->Path()});
      const Element* owner = label.text->element().parent();
      if (owner && owner->GetComponent<Button>() && !inner.Holds(BoxOf(*owner)) &&
          reported_.insert(path + "\nbutton frame").second)
        faults_.push_back({name, path, label.text->text(), "its button runs over the frame of " + panel->Path()});
      if (banner && BoxOf(*panel).Overlaps(BannerStrip()) && reported_.insert(panel->Path() + "\nbanner").second)
        faults_.push_back({name, panel->Path(), "", "the banner covers the panel"});
    }
    // An ad card's buttons keep a margin from the canvas's edges.
    if (const Element* owner = label.text->element().parent();
        path.rfind("AdCard/", 0) == 0 && owner && owner->GetComponent<Button>()) {
      constexpr float kMargin = 24;
      const Area canvas{kMargin, kMargin, screens::kCanvasWidth - kMargin, screens::kCanvasHeight - kMargin};
      if (!canvas.Holds(BoxOf(*owner)) && reported_.insert(path + "\nedge").second)
        faults_.push_back({name, path, label.text->text(), "its button is closer to the canvas's edge than 24"});
    }
    std::vector<std::string> why = Judge(label, out_->minPx(), fullSize_);
    if (why.empty()) continue;
    if (!reported_.insert(path + "\n" + label.text->text()).second) continue;
    std::string all;
    for (const std::string& w : why) all += (all.empty() ? "" : "; ") + w;
    faults_.push_back({name, path, label.text->text(), all});
  }
}

void Walker::MarketCards(const std::string& name) {
  Element* market = At(kDialogs + "/Market");
  ASSERT_NE(market, nullptr);
  const float pxPerUnit = out_->scale() / world->input().camera().Scale();
  std::map<const Element*, Area> effects;
  for (const SdlRenderer::LabelDrawn& label : out_->Draw(*world))
    if (label.text->element().name() == "Effect")
      effects[&label.text->element()] = TextArea(label, out_->TextWidth(label), pxPerUnit);
  int cards = 0;
  auto fault = [&](const Element& e, const std::string& why) {
    const Text* text = e.GetComponent<Text>();
    if (reported_.insert(e.Path() + "\n" + why).second)
      faults_.push_back({name, e.Path(), text != nullptr ? text->text() : "", why});
  };
  for (std::size_t i = 0; i < market->childCount(); ++i) {
    const Element* card = market->GetChild(i);
    const std::string& n = card->name();
    if (n.size() <= 4 || n.compare(n.size() - 4, 4, "Card") != 0) continue;
    const Element* item = market->FindChild(n.substr(0, n.size() - 4));
    const Element* effect = card->FindChild("Effect");
    if (item == nullptr || effect == nullptr || !effects.contains(effect)) continue;
    ++cards;
    const Area picture = Bounds(*item), text = effects[effect];
    const Element* inUse = item->Find(market::kInUse);
    if (inUse != nullptr && Bounds(*inUse).Overlaps(picture)) fault(*inUse, "covers the item's picture");
    const Area c = Bounds(*card);
    // The effect reads inside the card with a margin, clear of the picture and the price.
    const float m = 12;
    if (!Inside(text, {c.x0 + m, c.y0 + m, c.x1 - m, c.y1 - m})) fault(*effect, "reaches the card's edge");
    if (text.Overlaps(picture)) fault(*effect, "runs into the item's picture");
    if (const Element* tag = item->Find(market::kPriceTag); tag != nullptr && text.Overlaps(Bounds(*tag)))
      fault(*effect, "runs into the price tag");
  }
  EXPECT_EQ(cards, 13) << name << ": the market's cards were not all drawn";
}

bool Walker::Until(const std::string& path, double seconds) {
  for (double t = 0; t < seconds; t += kFrame) {
    if (Shown(path)) return true;
    world->Step(kFrame);
  }
  return Shown(path);
}

void Walker::TapIfShown(const std::string& path) {
  if (Element* e = At(path); e && e->activeInScene()) {
    world->input().Click(*e);
    world->Settle();
  }
}

void Walker::CloseAds() {
  while (world->overlay() != nullptr) {
    Stop("ad card");
    CloseAd();
  }
}

void Walker::Tutorial() {
  const std::string steps = "Root/Gameplay/Kitchen/Tutorial/Steps/Step";
  for (int i : {0, 1, 2, 3, 4}) {
    Stop("tutorial step " + std::to_string(i));
    TapIfShown(steps + std::to_string(i));
  }
  Frames(6.2);  // the pizza bakes
  for (int i : {6, 7, 8}) {
    Stop("tutorial step " + std::to_string(i));
    TapIfShown(steps + std::to_string(i));
    Frames(1.2);
  }
}

// The dialogs that a level opens with its own buttons, then every other one
// shown in turn with the backdrop, as its level-end operation shows it.
void Walker::Dialogs() {
  Tap("Root/Gameplay/Hud/Pause");
  CloseAds();
  Stop("pause dialog");
  Frames(1);
  Tap(kDialogs + "/PauseDialog/Resume");
  Tap("Root/Gameplay/Hud/MarketBtn");
  CloseAds();
  Stop("market");
  MarketCards("market");
  Tap(kDialogs + "/Market/Oven");
  Stop("upgrade dialog");
  Tap(kDialogs + "/UpgradeDialog/Close");
  Tap(kDialogs + "/Market/Drink");  // a machine: its time row, its values in words
  Stop("upgrade dialog of a machine");
  // The listing again, with an item owned and too few coins for the rest.
  Tap(kDialogs + "/UpgradeDialog/Close");
  Tap(kDialogs + "/Market/Close");
  Frames(1);
  keys::TotalCoins.Set(*store, 10);
  keys::CheeseUpgrade.Set(*store, 1);
  Tap("Root/Gameplay/Hud/MarketBtn");
  CloseAds();
  Stop("market, too few coins");
  Tap(kDialogs + "/Market/Cheese");
  Stop("upgrade dialog of an owned item");
  Element* dialogs = At(kDialogs);
  ASSERT_NE(dialogs, nullptr);
  Element* backdrop = dialogs->FindChild("BlackBG");
  for (std::size_t i = 0; i < dialogs->childCount(); ++i) {
    Element* d = dialogs->GetChild(i);
    if (d == backdrop || d->activeFlag()) continue;
    d->SetActive(true);
    if (backdrop) backdrop->SetActive(true);
    d->setLocalPosition({0, 0, 0});
    Stop(d->name());
    d->SetActive(false);
  }
}

// The start screen's settings, with the pages and the reset question only
// it opens.
void Walker::SettingsScreen() {
  const std::string panel = "Root/Settings/SettingsPanel";
  Tap("Root/MainMenu/SettingsButton");
  Frames(0.5);
  Stop("settings screen");
  // The line a reset leaves under the bottom row, shown as a reset shows it.
  if (Element* done = At(panel + "/Frame/Main/ResetDone")) {
    done->SetActive(true);
    Stop("settings screen, progress reset");
    done->SetActive(false);
  }
  for (const char* page : {"HowToPlay", "Credits"}) {
    Tap(panel + "/Frame/Main/" + page);
    Stop(std::string("settings page ") + page);
    if (Shown(panel + "/Frame/" + page + "/NextPage")) {  // its second half, at large text
      Tap(panel + "/Frame/" + page + "/NextPage");
      Stop(std::string("settings page ") + page + ", second half");
    }
    Tap(panel + "/Frame/" + page + "/Back");
  }
  Tap(panel + "/Frame/Main/ResetProgress");
  Stop("reset question");
  Tap(panel + "/ResetConfirm/Dialog/No");
  Tap(panel + "/Frame/Close");
  Frames(0.5);
}

void Walker::Level(int level) {
  const std::string name = "level " + std::to_string(level);
  ASSERT_TRUE(Until("Root/LevelSelection", 10)) << name;
  Tap("Root/LevelSelection/Levels/Level" + std::to_string(level));
  CloseAds();
  ASSERT_TRUE(Until(kDialogs + "/Briefing", 15)) << name;
  Stop(name + " briefing");
  Tap(kDialogs + "/Briefing/Play");
  Frames(3);  // the first customer is at the window
  Stop(name + " kitchen");
  if (level == 1) Tutorial();
  if (level == kLevels) {
    Dialogs();
    return;  // the dialogs leave the level in no state to go on
  }
  Tap("Root/Gameplay/Hud/Pause");
  CloseAds();
  Frames(1);
  // The next level opens as if this one was passed; its start then unlocks
  // its ingredient, as it does for a player.
  keys::unlockedLevels.Set(*store, level + 1);
  Tap(kDialogs + "/PauseDialog/Home");
  CloseAds();
}

std::vector<Fault> Walker::Walk() {
  keys::unlockedLevels.Set(*store, 1);
  keys::TotalCoins.Set(*store, 9999);         // a wide number, and upgrades to look at
  Launch();
  Stop("terms panel");
  Tap("Splash/TermsPanel/Dialog/Yes");
  Frames(SplashManage::kAppOpenAfter + 0.1);
  CloseAds();
  Frames(SplashManage::kLoadAfterAppOpen);
  EXPECT_TRUE(Until("Root/MainMenu", 5));
  Stop("start screen");
  BackKey();
  CloseAds();
  Stop("exit dialog");
  Tap("Root/MainMenu/ExitDialog/No");
  SettingsScreen();
  Tap("Root/MainMenu/Play");
  CloseAds();
  Stop("level list");
  // In order, so that each level's start unlocks its ingredient.
  for (int level = 1; level <= kLevels; ++level) Level(level);
  return faults_;
}

}  // namespace ovr::label_fit
