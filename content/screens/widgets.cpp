/*
 * Builds screen elements in layers: MakePicture and the plain-text MakeLabel create the element
 * and its component, and the larger builders call them and then change what differs. Pictures
 * start out ignoring taps, so a builder that needs them, such as MakeButton or MakeBackdrop, turns
 * them back on. Captions are found later by the child name "Label", which ties MakeButton to both
 * forms of ButtonAtLargeText. The world creates each element under the given parent, and callers
 * get a plain pointer or reference to adjust further.
 */
#include "content/screens/widgets.h"

#include <algorithm>
#include <cmath>

#include "frontend/saved_coins_label.h"
#include "platform/ui.h"

namespace ovr::screens {
namespace {
// A line of text is about this many times its font size high, outline included.
constexpr float kLineHeight = 1.35f;
}  // namespace

Element* MakeScreenRoot(World& world, Element& parent, const std::string& name) {
  Element* e = world.CreateElement(name, &parent);
  e->setSize({kCanvasWidth, kCanvasHeight});
  return e;
}

Element* MakePicture(World& world, Element& parent, const std::string& name, const std::string& sprite, Vec3 pos,
                     Vec2 size) {
  Element* e = world.CreateElement(name, &parent);
  e->setLocalPosition(pos);
  e->setSize(size);
  auto& image = e->AddComponent<Image>();
  image.setSprite(sprite);
  image.setRaycastTarget(false);  // decoration: taps pass through
  return e;
}

Element* MakeLabel(World& world, Element& parent, const std::string& name, const std::string& text, Vec3 pos, Vec2 size,
                   int fontSize, Color color) {
  Element* e = world.CreateElement(name, &parent);
  e->setLocalPosition(pos);
  // Text stands centred in its box, so a taller box moves no pixel of it; it
  // is made tall enough for a line of large text, so that text is not shrunk.
  size.y = std::max(size.y, LargeLines(fontSize, 1));
  e->setSize(size);
  auto& label = e->AddComponent<Text>();
  label.setText(text);
  label.setFontSize(fontSize);
  label.setColor(color);
  label.setBold(true);
  return e;
}

Element* MakeLabel(World& world, Element& parent, const std::string& name, const TextMessage& text, Vec3 pos, Vec2 size,
                   int fontSize, Color color) {
  // The explicit empty std::string selects the plain-text overload; passing the message here would
  // call this same function again without end.
  Element* e = MakeLabel(world, parent, name, std::string(), pos, size, fontSize, color);
  e->GetComponent<Text>()->setMessage(text);
  return e;
}

Element* MakeTitle(World& world, Element& parent, const std::string& name, Vec3 pos, float width) {
  // Every measure of the ribbon text follows this scale: at width 450 it is 0.5, giving a 450 x
  // 150 emblem and a size 30 name placed 31 below the centre.
  const float scale = width / 900;  // the emblem's own width
  Element* title = MakePicture(world, parent, name, "title_logo", pos, {width, width / 3});
  // The ribbon runs across the lower third of the emblem.
  Element* label = MakeLabel(world, *title, "Name", "Oven Rush", {0, 62 * scale, 0}, {600 * scale, 72 * scale},
                             static_cast<int>(60 * scale), kCream);
  label->GetComponent<Text>()->setOutline(4);
  return title;
}

Element* MakeButton(World& world, Element& parent, const std::string& name, const std::string& sprite,
                    const TextMessage& label, Vec3 pos, Vec2 size, std::function<void()> onClick) {
  // The message id serves as a first caption, which makes the other overload create the "Label"
  // child; setMessage then replaces it. With an empty id there is no child, hence the null check.
  Element* e = MakeButton(world, parent, name, sprite, std::string(label.id), pos, size, std::move(onClick));
  if (Element* caption = e->FindChild("Label")) caption->GetComponent<Text>()->setMessage(label);
  return e;
}

Element* MakeButton(World& world, Element& parent, const std::string& name, const std::string& sprite,
                    const std::string& label, Vec3 pos, Vec2 size, std::function<void()> onClick) {
  // Raised before anything is derived from it, so the picture, font and caption box agree. A 200 x
  // 80 request becomes 200 x 96, with a font of 40 (96 * 0.42 = 40.32, cut to a whole number) and
  // a caption 176 wide.
  size = {std::max(size.x, kMinTapSize), std::max(size.y, kMinTapSize)};
  Element* e = MakePicture(world, parent, name, sprite, pos, size);
  e->GetComponent<Image>()->setRaycastTarget(true);
  auto& button = e->AddComponent<Button>();
  // An empty std::function throws when called, so it is not added as a listener.
  if (onClick) button.AddListener(std::move(onClick));
  if (!label.empty()) {
    const int fontSize = static_cast<int>(std::min(size.y * 0.42f, 64.0f));
    Element* caption = MakeLabel(world, *e, "Label", label, {0, -4, 0}, {size.x - 24, size.y - 16}, fontSize, kCream);
    caption->GetComponent<Text>()->setOutline(3);
  }
  return e;
}

float LargeLines(int fontSize, int lines) {
  return std::ceil(static_cast<float>(fontSize) * kLargeTextScale * kLineHeight * static_cast<float>(lines));
}

namespace {
// The caption's box inside a button of `size`, as MakeButton makes it.
Vec2 CaptionBox(Element& caption, Vec2 size) {
  // The margins of 24 and 16 must match those in MakeButton. The height has the same floor of one
  // large line that MakeLabel applies, and a caption without a Text has a floor of 0.
  const Text* text = caption.GetComponent<Text>();
  return {size.x - 24, std::max(size.y - 16, text ? LargeLines(text->fontSize(), 1) : 0.0f)};
}
}  // namespace

// The button must not be null. The size is passed on as given, without MakeButton's raise to
// kMinTapSize, so the caller chooses one that is large enough.
Element* ButtonAtLargeText(Element* button, Vec2 size) {
  AtLargeText(button, size);
  if (Element* caption = button->FindChild("Label")) AtLargeText(caption, CaptionBox(*caption, size));
  return button;
}

Element* ButtonAtLargeText(Element* button, Vec2 size, Vec3 pos) {
  AtLargeText(button, size, pos);
  if (Element* caption = button->FindChild("Label")) AtLargeText(caption, CaptionBox(*caption, size));
  return button;
}

Element* MakeSavedCoins(World& world, Element& parent, Vec3 pos) {
  Element* plate = MakePicture(world, parent, "SavedCoins", "hud_plate", pos, {300, 96});
  MakePicture(world, *plate, "Coin", "coin", {-100, 0, 0}, {60, 60});
  // On the 300-wide plate the coin covers x -130 to -70 and this box -60 to 120. Left alignment
  // keeps the number starting beside the coin however many digits it has.
  Element* label = MakeLabel(world, *plate, "TotalCoins", "0", {30, 0, 0}, {180, 64}, 44);
  label->GetComponent<Text>()->setAlign(TextAlign::Left);
  label->AddComponent<SavedCoinsLabel>();
  return plate;
}

Element* MakeBackdrop(World& world, Element& parent, const std::string& name) {
  Element* e = MakePicture(world, parent, name, "backdrop", {0, 0, 0}, {kCanvasWidth, kCanvasHeight});
  // MakePicture has just turned this off, so it has to be set afterwards.
  e->GetComponent<Image>()->setRaycastTarget(true);
  return e;
}

Image* MakeFill(World& world, Element& parent, const std::string& name, const std::string& sprite, Vec3 pos, Vec2 size,
                FillMethod method) {
  Image* image = MakePicture(world, parent, name, sprite, pos, size)->GetComponent<Image>();
  image->setFillMethod(method);
  image->setFillAmount(0);
  return image;
}

TweenScale& AddPop(Element& e, float from, float seconds, PopStart start) {
  auto& pop = e.AddComponent<TweenScale>();
  pop.from = {from, from, 1};
  pop.to = Vec3::one();
  pop.duration = seconds;
  pop.ease = Ease::OutBack;
  pop.useRealTime = true;
  pop.autoPlay = start == PopStart::WhenShown;
  // The start scale is applied at once, so the element is not seen at full size before the tween
  // begins. With WhenRestarted the scale is left alone, and the element keeps its size until
  // something plays the pop.
  if (pop.autoPlay) e.setLocalScale(pop.from);
  return pop;
}

}  // namespace ovr::screens
