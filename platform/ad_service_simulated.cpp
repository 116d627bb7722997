/*
 * Simulates an ad network by posting delayed answers to the world's report queue and drawing ads
 * as ordinary elements. A load request waits for the set delay, then a random draw decides whether
 * it is filled; a full-screen ad goes to its requester, who shows it later, while a banner appears
 * at once. Showing a full-screen ad opens the single card, which ticks once a second until it may
 * be closed. Callbacks go through PostAt, which drops them once the service is gone, and ads and
 * banners hold a weak pointer to the same life token because their owners may keep them longer
 * than the service.
 */
#include "platform/ad_service_simulated.h"

#include <cmath>
#include <utility>

#include "platform/key_target.h"
#include "platform/large_text_box.h"
#include "platform/log_line.h"
#include "platform/setting_keys.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

constexpr uint64_t kRandomSeed = 0x0a11ad5;  // the network's own source: ads never shift the game's draws
constexpr float kCanvasW = 1920, kCanvasH = 1080;
const Color kCardColor = Color::FromHex(0x1d2733);
const Color kCardText = Color::FromHex(0xfff4dc);
const Color kBannerColor = Color::FromHex(0x2f6f9f);
const Color kButtonColor = Color::FromHex(0x4f9d5a);

// The titles are only marked with N_ here; OpenCard wraps the result in Msg when it builds the
// card. The return after the switch covers values outside the enum.
const char* Title(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial:
      return N_("Interstitial ad");
    case AdFormat::Rewarded:
      return N_("Rewarded video");
    case AdFormat::RewardedInterstitial:
      return N_("Rewarded interstitial");
    case AdFormat::AppOpen:
      return N_("App open ad");
    case AdFormat::Banner:
      return N_("Banner ad");
  }
  return N_("Ad");
}

// Decides whether a card gets a countdown, the hint, a Skip button and a reward.
bool IsRewarded(AdFormat f) { return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial; }

// Takes finished text and is used directly for the countdown digits. Captions go through the
// overload below, which sets a message instead.
Element* MakeText(World& world, Element& parent, const char* name, std::string text, Vec3 pos, Vec2 size, int font) {
  Element* e = world.CreateElement(name, &parent);
  e->setLocalPosition(pos);
  e->setSize(size);
  Text& t = e->AddComponent<Text>();
  t.setText(std::move(text));
  t.setFontSize(font);
  t.setColor(kCardText);
  return e;
}

Element* MakeText(World& world, Element& parent, const char* name, TextMessage text, Vec3 pos, Vec2 size, int font) {
  Element* e = MakeText(world, parent, name, std::string(), pos, size, font);
  e->GetComponent<Text>()->setMessage(std::move(text));
  return e;
}

Element* MakeCardButton(World& world, Element& parent, const char* name, TextMessage caption, Vec3 pos,
                        std::function<void()> onClick) {
  Element* e = world.CreateElement(name, &parent);
  e->setLocalPosition(pos);
  e->setSize({220, 110});
  e->AddComponent<Image>().setColor(kButtonColor);
  e->AddComponent<Button>().AddListener(std::move(onClick));
  Element* label = MakeText(world, *e, "Label", std::move(caption), {0, 0, 0}, {220, 110}, 44);
  // Wider at large text, for "Schließen", and moved in so that it keeps a
  // margin from the canvas's edge.
  constexpr Vec2 kLarge{300, 110};
  // The shift keeps the right edge in place: a button at x 800 ends at 800 + 110 = 910, and the
  // large one at 760 + 150 = 910, which is 50 short of the canvas edge at 960 from the centre.
  AtLargeText(e, kLarge, {pos.x - 40, pos.y, pos.z});
  AtLargeText(label, kLarge);
  return e;
}

// Centre of a banner of `size` at `position` on the design canvas.
Vec3 BannerCentre(BannerPosition position, BannerSize size) {
  // Half the banner's size keeps it wholly on the canvas. A 640 x 100 banner at TopRight is
  // centred at 1920 - 320 = 1600 across and 50 down.
  const float left = size.width / 2, right = kCanvasW - size.width / 2;
  const float top = size.height / 2, bottom = kCanvasH - size.height / 2;
  switch (position) {
    case BannerPosition::Top:
      return {kCanvasW / 2, top, 0};
    case BannerPosition::Bottom:
      return {kCanvasW / 2, bottom, 0};
    case BannerPosition::TopLeft:
      return {left, top, 0};
    case BannerPosition::TopRight:
      return {right, top, 0};
    case BannerPosition::BottomLeft:
      return {left, bottom, 0};
    case BannerPosition::BottomRight:
      return {right, bottom, 0};
    case BannerPosition::Center:
      return {kCanvasW / 2, kCanvasH / 2, 0};
  }
  return {kCanvasW / 2, bottom, 0};
}

}  // namespace

// These names become part of the recorded events, such as "loaded rewarded", so changing one
// changes what the driver reads.
std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::RewardedInterstitial:
      return "rewardedInterstitial";
    case AdFormat::AppOpen:
      return "appOpen";
    case AdFormat::Banner:
      return "banner";
  }
  return "unknown";
}

// ------------------------------------------------------------ full-screen ads

class SimulatedAdService::SimAd final : public FullScreenAd {
 public:
  // The service is held by plain reference, so life_ must be checked before service_ is touched.
  SimAd(SimulatedAdService& service, AdFormat format) : service_(service), life_(service.life_), format_(format) {}
  AdFormat format() const override { return format_; }
  // Does not look at whether another card is up, so Show can still fail after this returned true.
  bool CanShow() const override { return !shown_ && !life_.expired(); }
  void Show(FullScreenEvents events) override {
    if (life_.expired()) return;
    // An ad refused because of another card keeps shown_ false and can be tried again once that
    // card has closed.
    if (shown_ || service_.cardShown()) {
      auto failed = std::move(events.failedToShow);
      std::string why = shown_ ? "this ad was shown already" : "another ad is on the screen";
      service_.Record("show failed " + std::string(AdFormatName(format_)));
      // The smallest possible due time means no delay, yet the callback still goes through the
      // queue and not out of this call.
      if (failed) service_.PostAt(INT64_MIN, [failed, why] { failed(why); });
      return;
    }
    shown_ = true;
    service_.OpenCard(format_, std::move(events));
  }

 private:
  SimulatedAdService& service_;
  std::weak_ptr<int> life_;
  AdFormat format_;
  bool shown_ = false;
};

// State of the one card on the screen. The id lets queued ticks and button clicks recognise a card
// that has since been replaced. The countdown and skip handles stay empty on formats that have no
// such element, so they are tested before use.
struct SimulatedAdService::Card {
  uint64_t id = 0;
  AdFormat format = AdFormat::Interstitial;
  FullScreenEvents events;
  Handle<Element> root;
  Handle<Element> countdown;
  Handle<Element> close;
  Handle<Element> skip;
  int secondsLeft = 0;
  bool watched = false;
};

SimulatedAdService::SimulatedAdService(World& world) : world_(world), random_(kRandomSeed) {}

// Defined here because destroying card_ needs the complete Card type, which the header only
// declares.
SimulatedAdService::~SimulatedAdService() = default;

// Reads the setting afresh on each call, so turning ads off also silences answers that are still
// waiting.
bool SimulatedAdService::Off() const { return world_.settings().Get(setting::kAds) == setting::kAdsOff; }

// Counts in real time: a delay of 0.5 gives a due time 500,000 microseconds from now.
int64_t SimulatedAdService::AnswerTime() const {
  return world_.clock().realMicros() + SecondsToMicros(world_.settings().GetNumber(setting::kAdLoadDelay));
}

bool SimulatedAdService::Fills() {
  const double fill = world_.settings().GetNumber(setting::kAdFill);
  // Each call uses up one draw, so the order of answers decides which requests are filled. The
  // comparison is strict: a draw equal to the fill share gets no ad.
  return random_.Value() < fill;
}

void SimulatedAdService::Record(std::string event) {
  LogInfo(world_.log(), "Ads", event);
  events_.push_back(std::move(event));
  // Drops the oldest event once the limit is passed; the log line above has been written all the
  // same.
  if (events_.size() > kEventLimit) events_.pop_front();
}

std::vector<std::string> SimulatedAdService::TakeEvents() {
  std::vector<std::string> out(events_.begin(), events_.end());
  events_.clear();
  return out;
}

// Callers can capture this in fn because the wrapper checks the life token first. Work that
// touches the service later should be posted through here and not straight to the report queue.
void SimulatedAdService::PostAt(int64_t due, std::function<void()> fn) {
  std::weak_ptr<int> life = life_;
  world_.reports().PostAt(due, [life, fn = std::move(fn)] {
    if (!life.expired()) fn();
  });
}

void SimulatedAdService::Initialize(InitCompletion done) {
  Record("init");
  if (Off()) return;  // never completes: the game shows no ads
  PostAt(AnswerTime(), [this, done = std::move(done)] {
    // Checked again because the setting may have changed during the delay; done is then never
    // called.
    if (Off()) return;
    Record("init complete");
    if (done) done({AdapterStatus{"SimulatedNetwork", true}, AdapterStatus{"SimulatedMediation", true}});
  });
}

void SimulatedAdService::SetTestDeviceIds(const std::vector<std::string>& ids) {
  Record("test devices " + std::to_string(ids.size()));
}

void SimulatedAdService::SetMediationConsent(bool consented) { Record(consented ? "consent yes" : "consent no"); }

void SimulatedAdService::LoadFullScreen(AdFormat format, const std::string& unitId, const AdRequest& request,
                                        FullScreenLoaded done) {
  const std::string name(AdFormatName(format));
  Record("request " + name);
  LogInfo(world_.log(), "Ads", name + " unit '" + unitId + "', personalised " + (request.userConsent ? "yes" : "no"));
  if (Off()) return;
  PostAt(AnswerTime(), [this, format, name, done = std::move(done)] {
    if (Off()) return;
    // Drawn only when the answer is due, so requests silenced by the setting do not use up a
    // random number.
    if (!Fills()) {
      Record("no fill " + name);
      if (done) done(Failure("no fill"));
      return;
    }
    Record("loaded " + name);
    // The receiver owns the ad from here on; the service keeps no list of loaded ads.
    if (done) done(std::unique_ptr<FullScreenAd>(std::make_unique<SimAd>(*this, format)));
  });
}

bool SimulatedAdService::cardShown() const { return card_ != nullptr; }

// Expects no card to be up, which SimAd::Show checks first. It builds the elements, stores the
// card, and then posts the opened event and the first tick, which both look the card up by id.
void SimulatedAdService::OpenCard(AdFormat format, FullScreenEvents events) {
  Record("show " + std::string(AdFormatName(format)));
  auto card = std::make_unique<Card>();
  card->id = nextCardId_++;
  card->format = format;
  card->events = std::move(events);
  // A rewarded format counts down, as the wait stands for watching it; the
  // others can be closed at once.
  card->secondsLeft =
      IsRewarded(format) ? static_cast<int>(std::ceil(world_.settings().GetNumber(setting::kAdCardSeconds))) : 0;
  // Copied out because the card is moved into card_ below, while the callbacks need the id by
  // value.
  const uint64_t id = card->id;

  Element* root = world_.CreateElement(kCardName);
  // Without this a scene load could take the card away while card_ still counts it as shown.
  world_.KeepAcrossLoads(root);
  root->setLocalPosition({kCanvasW / 2, kCanvasH / 2, 0});
  root->setSize({kCanvasW, kCanvasH});
  auto& canvas = root->AddComponent<Canvas>();
  canvas.setSortingOrder(kCardOrder);
  canvas.setScreenSpace(true);                       // covers the screen whatever the camera shows
  root->AddComponent<Image>().setColor(kCardColor);  // takes every tap: nothing beneath is reachable
  // Wide and high enough for the line at large text; the text stands centred in it.
  MakeText(world_, *root, "Format", Msg(Title(format)), {0, -200, 0}, {1760, 170}, 96);
  MakeText(world_, *root, "Network", Msg("Simulated ad network"), {0, -80, 0}, {1400, 60}, 40);
  if (IsRewarded(format))
    MakeText(world_, *root, "Hint", Msg("Watch to the end to get the reward"), {0, 0, 0}, {1400, 60}, 40);
  // The seconds were rounded up, so a setting of 2.5 starts at "3" and takes three one-second
  // ticks.
  if (card->secondsLeft > 0)
    card->countdown =
        MakeText(world_, *root, kCountdownName, std::to_string(card->secondsLeft), {0, 160, 0}, {400, 160}, 120);
  card->close =
      MakeCardButton(world_, *root, kCloseName, Msg("Close"), {800, -420, 0}, [this, id] { CloseCard(id, true); });
  card->close->AddComponent<FocusFirst>();
  // Stays hidden until TickCard finishes the countdown. Skip occupies the same place until then,
  // so one button takes over from the other.
  card->close->SetActive(false);
  if (IsRewarded(format))
    card->skip =
        MakeCardButton(world_, *root, kSkipName, Msg("Skip"), {800, -420, 0}, [this, id] { CloseCard(id, false); });
  card->root = root;
  card_ = std::move(card);

  world_.SetOverlay(root);
  world_.MarkVisualChanged();
  PostAt(INT64_MIN, [this, id] {
    if (card_ && card_->id == id && card_->events.opened) card_->events.opened();
    world_.SetApplicationFocus(false);  // the ad covers the game as another screen would
  });
  // A card without a countdown still needs one tick, since that is what reveals Close.
  if (card_->secondsLeft <= 0)
    PostAt(INT64_MIN, [this, id] { TickCard(id); });
  else
    PostAt(world_.clock().realMicros() + SecondsToMicros(1), [this, id] { TickCard(id); });
}

// A tick for a card that was closed or replaced stops here and posts no successor. Starting at 3,
// the ticks leave 2, 1 and 0, and the last one falls through to the finished state.
void SimulatedAdService::TickCard(uint64_t cardId) {
  if (!card_ || card_->id != cardId) return;
  Card& card = *card_;
  // The test keeps a card that started at 0 from going negative.
  if (card.secondsLeft > 0) --card.secondsLeft;
  if (Element* c = card.countdown.get()) c->GetComponent<Text>()->setText(std::to_string(card.secondsLeft));
  world_.MarkVisualChanged();
  if (card.secondsLeft > 0) {
    PostAt(world_.clock().realMicros() + SecondsToMicros(1), [this, cardId] { TickCard(cardId); });
    return;
  }
  // Reached once per card, as no further tick is posted after this point; the reward is therefore
  // granted at most once.
  card.watched = true;
  if (Element* c = card.countdown.get()) c->SetActive(false);  // no "0" beside Close
  if (Element* s = card.skip.get()) s->SetActive(false);
  if (Element* c = card.close.get()) c->SetActive(true);
  if (IsRewarded(card.format)) {
    Record("reward " + std::string(AdFormatName(card.format)));
    // Copied, so the reward still arrives if the card is closed before the queue gets to it.
    auto earned = card.events.earnedReward;
    if (earned) PostAt(INT64_MIN, earned);
  }
}

void SimulatedAdService::CloseCard(uint64_t cardId, bool watched) {
  if (!card_ || card_->id != cardId) return;
  // Taking the card out first makes cardShown false at once, and a second click with the same id
  // returns at the check above.
  std::unique_ptr<Card> card = std::move(card_);
  // Only a finished card closed by its Close button is recorded as "close"; Skip passes false and
  // is recorded as "skip".
  Record(std::string(watched && card->watched ? "close " : "skip ") + std::string(AdFormatName(card->format)));
  if (Element* root = card->root.get()) {
    root->SetActive(false);
    world_.Destroy(root);
  }
  world_.SetOverlay(nullptr);
  world_.MarkVisualChanged();
  auto closed = std::move(card->events.closed);
  // The closed callback runs before the game regains focus. It is captured by value because the
  // card is gone when this function returns.
  PostAt(INT64_MIN, [this, closed] {
    if (closed) closed();
    world_.SetApplicationFocus(true);  // back from the ad: the game is in the foreground again
  });
}

// ------------------------------------------------------------------- banners

class SimulatedAdService::SimBanner final : public BannerView {
 public:
  SimBanner(SimulatedAdService& service, std::string unitId, BannerSize size, BannerPosition position)
      : service_(service), life_(service.life_), unitId_(std::move(unitId)), size_(size), position_(position) {}
  // A banner that never loaded has no element, so nothing is recorded or destroyed for it.
  ~SimBanner() override {
    if (life_.expired()) return;
    if (Element* e = element_.get()) {
      service_.Record("hide " + Name());
      service_.world_.Destroy(e);
      service_.world_.MarkVisualChanged();
    }
  }

  void Load(const AdRequest& request, std::function<void(bool)> done) override {
    if (life_.expired()) return;
    service_.Record("request " + Name());
    LogInfo(service_.world_.log(), "Ads",
            Name() + " unit '" + unitId_ + "', personalised " + (request.userConsent ? "yes" : "no"));
    if (service_.Off()) return;
    // PostAt guards against a vanished service, but not against a vanished banner. This weak
    // pointer expires with the banner and is tested before any member is touched, so destroying
    // the banner while it waits cancels the answer.
    std::weak_ptr<bool> self = alive_;
    service_.PostAt(service_.AnswerTime(), [this, self, done = std::move(done)] {
      if (self.expired() || service_.Off()) return;
      if (!service_.Fills()) {
        service_.Record("no fill " + Name());
        if (done) done(false);
        return;
      }
      MakeElement();
      service_.Record("show " + Name());
      if (done) done(true);
    });
  }
  // Does nothing until a load has made the element, and the same holds for Hide.
  void Show() override {
    if (Element* e = element_.get()) e->SetActive(true), service_.world_.MarkVisualChanged();
  }
  void Hide() override {
    if (Element* e = element_.get()) e->SetActive(false), service_.world_.MarkVisualChanged();
  }

 private:
  std::string Name() const { return size_.mediumRectangle ? "rectangle" : "banner"; }
  void MakeElement() {
    World& world = service_.world_;
    Element* e = world.CreateElement(size_.mediumRectangle ? kRectangleName : kBannerName);
    // The banner stays through scene loads until its view is destroyed.
    world.KeepAcrossLoads(e);
    e->setLocalPosition(BannerCentre(position_, size_));
    e->setSize({size_.width, size_.height});
    auto& canvas = e->AddComponent<Canvas>();
    canvas.setSortingOrder(kBannerOrder);
    canvas.setScreenSpace(true);  // at the screen's edge whatever the camera shows
    e->AddComponent<Image>().setColor(kBannerColor);
    MakeText(world, *e, "Label", Msg(size_.mediumRectangle ? N_("Ad: medium rectangle") : N_("Ad: banner")), {0, 0, 0},
             {size_.width, size_.height}, 36);
    element_ = e;
    world.MarkVisualChanged();
  }

  SimulatedAdService& service_;
  std::weak_ptr<int> life_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string unitId_;
  BannerSize size_;
  BannerPosition position_;
  Handle<Element> element_;
};

std::unique_ptr<BannerView> SimulatedAdService::CreateBanner(const std::string& unitId, BannerSize size,
                                                             BannerPosition position) {
  // Nothing is requested yet; that starts with Load on the returned view, which the caller owns.
  return std::make_unique<SimBanner>(*this, unitId, size, position);
}

}  // namespace ovr
