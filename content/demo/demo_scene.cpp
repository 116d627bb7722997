/*
 * Builds one interactive screen and the timed fill it uses. BuildDemoScene creates the elements
 * through three small helpers, then gives the button a listener that ties them together: a tap
 * plays the sound, raises the count and restarts the bar, the timer and the badge's pop. Between
 * taps each DemoFill advances itself in Update and writes its progress to the Image on its own
 * element.
 */
#include "content/demo/demo_scene.h"

#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr {
namespace {

const Color kInk = Color::FromHex(0x4A2C1D);
const Color kWhite = Color::FromHex(0xFFFFFF);
const Color kCheese = Color::FromHex(0xFFC93C);

Element* Make(World& w, Element& parent, const char* name, Vec3 at, Vec2 size) {
  Element* e = w.CreateElement(name, &parent);
  e->setLocalPosition(at);
  e->setSize(size);
  return e;
}

// Pictures take no taps unless asked to, so decoration does not block what lies under it; here
// only the play button passes true.
Image& Picture(Element& e, const char* sprite, bool tapTarget = false) {
  auto& im = e.AddComponent<Image>();
  im.setSprite(sprite);
  im.setRaycastTarget(tapTarget);
  return im;
}

// An outline of 0 sets none; any other width is drawn in kInk, so text that is itself kInk gains
// nothing from one.
Text& Label(Element& e, std::string text, int size, Color color, bool bold, int outline = 0) {
  auto& t = e.AddComponent<Text>();
  t.setText(std::move(text));
  t.setFontSize(size);
  t.setColor(color);
  t.setBold(bold);
  if (outline > 0) t.setOutline(outline, kInk);
  return t;
}

}  // namespace

// Works in the middle of a fill as well as after it. Apply runs at once so the image empties now,
// not at the next Update.
void DemoFill::Restart() {
  elapsedUs_ = 0;
  filling_ = true;
  Apply();
}

// Apply also runs on the frame that ends the fill; without that the image would stop just short of
// full. With 4 s, a step from 3,990,000 to 4,006,000 microseconds clears the flag and then draws
// the full image.
void DemoFill::Update() {
  if (!filling_) return;
  elapsedUs_ += time().gameDeltaMicros();
  if (elapsedUs_ >= SecondsToMicros(seconds)) filling_ = false;
  Apply();
}

// One second into a 4 s fill gives 1,000,000 / 4,000,000 = 0.25. A duration of zero or less counts
// as full, which avoids dividing by zero. An element with no Image is left alone.
void DemoFill::Apply() {
  if (auto* im = element().GetComponent<Image>()) {
    float full = static_cast<float>(SecondsToMicros(seconds));
    im->setFillAmount(full <= 0 ? 1.0f : static_cast<float>(elapsedUs_) / full);
  }
}

void BuildDemoScene(World& w, Element& stage) {
  // The root covers the canvas; children are placed from its centre.
  Element* demo = Make(w, stage, "Demo", {960, 540, 0}, {1920, 1080});
  Picture(*demo, "demo_background");

  Element* coins = Make(w, *demo, "Coins", {-690, -470, 0}, {420, 90});
  Picture(*coins, "hud_plate");
  Make(w, *coins, "Icon", {-150, 0, 0}, {72, 72})->AddComponent<SpriteRenderer>().setSprite("coin");
  Element* value = Make(w, *coins, "Value", {40, 0, 0}, {240, 80});
  Label(*value, "120", 48, kWhite, true, 4).setAlign(TextAlign::Left);

  Element* panel = Make(w, *demo, "Panel", {0, 60, 0}, {900, 600});
  Picture(*panel, "panel");
  Label(*Make(w, *panel, "Title", {0, -225, 0}, {820, 110}), "Oven Rush", 84, kCheese, true, 6);
  Element* stars = Make(w, *panel, "Stars", {0, -120, 0}, {360, 96});
  const char* starArt[] = {"star_full", "star_full", "star_empty"};
  // The stars stand at x -120, 0 and 120, turned by -10, 0 and 10 degrees. y grows downwards, so
  // -12 lifts the middle one into an arc.
  for (int i = 0; i < 3; ++i) {
    std::string name = "Star" + std::to_string(i);
    Element* s =
        Make(w, *stars, name.c_str(), {static_cast<float>(-120 + 120 * i), i == 1 ? -12.0f : 0.0f, 0}, {96, 96});
    s->setRotation(static_cast<float>(-10 + 10 * i));
    Picture(*s, starArt[i]);
  }

  Element* play = Make(w, *panel, "PlayButton", {0, 30, 0}, {400, 150});
  Picture(*play, "button_green", true);
  auto& button = play->AddComponent<Button>();
  auto& click = play->AddComponent<AudioSource>();
  Label(*Make(w, *play, "Label", {0, -6, 0}, {360, 110}), "Tap me!", 56, kWhite, true, 4);

  Element* counter = Make(w, *demo, "Counter", {0, 190, 0}, {600, 70});
  Text& counterText = Label(*counter, "Taps: 0", 48, kInk, true);

  Element* bar = Make(w, *demo, "Bar", {0, 280, 0}, {600, 48});
  Picture(*bar, "bar_frame");
  Element* fill = Make(w, *bar, "Fill", {0, 0, 0}, {600, 48});
  Image& fillImage = Picture(*fill, "bar_fill_green");
  fillImage.setFillMethod(FillMethod::Horizontal);
  fillImage.setFillAmount(0);
  // Keeps the default duration, as the timer's fill does, so the two run in step.
  auto& barFill = fill->AddComponent<DemoFill>();

  // The timer's dim full circle, with the sweep drawn over it.
  Picture(*Make(w, *demo, "TimerBack", {600, 280, 0}, {128, 128}), "button_round_blue")
      .setColor(Color{0.45f, 0.4f, 0.4f, 0.6f});
  Element* timer = Make(w, *demo, "Timer", {600, 280, 0}, {128, 128});
  Image& timerImage = Picture(*timer, "button_round_blue");
  timerImage.setFillMethod(FillMethod::Radial360);
  timerImage.setFillAmount(0);
  auto& timerFill = timer->AddComponent<DemoFill>();

  Element* badge = Make(w, *demo, "Badge", {560, -250, 0}, {256, 256});
  badge->setRotation(12);
  Picture(*badge, "demo_badge");
  // Plays once by itself through autoPlay; later pops come from the button's listener. The scale
  // starts at 0 in x and y only.
  auto& pop = badge->AddComponent<TweenScale>();
  pop.from = {0, 0, 1};
  pop.to = Vec3::one();
  pop.duration = 0.6f;
  pop.ease = Ease::OutBack;
  pop.autoPlay = true;

  Element* hint = Make(w, *demo, "Hint", {0, 500, 0}, {1800, 50});
  // \xC2\xB7 is the middle dot in UTF-8. The space after it ends the hex escape, which would
  // otherwise take in a following E or F as another digit.
  Label(*hint, "Tap or click the button  \xC2\xB7  Esc: back  \xC2\xB7  M: sound on/off  \xC2\xB7  F11: full screen",
        30, kWhite, false, 3);

  // Handles, not pointers: the listener must not outlive what it touches.
  Handle<Text> counterHandle(&counterText);
  Handle<AudioSource> clickHandle(&click);
  Handle<DemoFill> barHandle(&barFill), timerHandle(&timerFill);
  Handle<TweenScale> popHandle(&pop);
  // The lambda captures by value and its copies are const, so the count lives behind a shared
  // pointer: the listener can raise it, and copies of the listener share one number.
  auto taps = std::make_shared<int>(0);
  button.AddListener([=] {
    if (clickHandle) clickHandle->PlayOneShot("click");
    ++*taps;
    if (counterHandle) counterHandle->setText("Taps: " + std::to_string(*taps));
    if (barHandle) barHandle->Restart();
    if (timerHandle) timerHandle->Restart();
    if (popHandle) popHandle->Restart();
  });
}

}  // namespace ovr
