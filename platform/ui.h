#pragma once
// Drawable and clickable pieces: sprites, images with fills, text labels,
// buttons, canvases (draw order groups), animator flags and named clips.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/translation.h"

namespace ovr {

// A world sprite; draws the element's rectangle with a picture.
class SpriteRenderer : public Component {
 public:
  const std::string& sprite() const { return sprite_; }
  NameId spriteId() const { return spriteId_; }  // the name interned: compared without reading it
  void setSprite(std::string name);
  Color color() const { return color_; }
  void setColor(Color c);
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int o);
  bool flipX() const { return flipX_; }
  void setFlipX(bool f);
  // The world's visual version at the last change of how it looks.
  uint64_t lookStamp() const { return lookStamp_; }

 private:
  uint64_t lookStamp_ = 0;
  std::string sprite_;
  NameId spriteId_ = InternName("");
  Color color_;
  int sortingOrder_ = 0;
  bool flipX_ = false;
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A UI picture; with a fill method it shows only `fillAmount` of itself.
class Image : public Component {
 public:
  const std::string& sprite() const { return sprite_; }
  NameId spriteId() const { return spriteId_; }  // the name interned: compared without reading it
  void setSprite(std::string name);
  Color color() const { return color_; }
  void setColor(Color c);
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m);
  // 0 = left/bottom/top start for horizontal/vertical/radial; 1 = the other end.
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int o);
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float v);  // clamped to 0..1 on every write
  bool raycastTarget() const { return raycastTarget_; }
  void setRaycastTarget(bool v) { raycastTarget_ = v; }
  // The world's visual version at the last change of how it looks.
  uint64_t lookStamp() const { return lookStamp_; }

 private:
  uint64_t lookStamp_ = 0;
  std::string sprite_;
  NameId spriteId_ = InternName("");
  Color color_;
  FillMethod fillMethod_ = FillMethod::None;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
  bool raycastTarget_ = true;
};

enum class TextAlign { Left, Center, Right };

// The smallest text a player reads: 14 px at 1280 x 720, that is 21 pixels
// of the 1920 x 1080 design canvas.
inline constexpr int kMinReadableFontSize = 21;
// Labels at the text_size setting "large" are drawn this much larger.
inline constexpr float kLargeTextScale = 1.25f;

// A text label in its element's rectangle: lines wrap at the rectangle's
// width; text that would still overflow it is drawn smaller, down to
// kMinReadableFontSize at the least (a label set smaller is never shrunk).
class Text : public Component {
 public:
  const std::string& text() const { return text_; }
  // A text as it stands (numbers, names): the label keeps no message.
  void setText(std::string t);
  // A text from the catalog: the label keeps the message and makes its text
  // again on Retranslate (the world calls it when the language changes).
  void setMessage(TextMessage m);
  const TextMessage* message() const { return hasMessage_ ? &message_ : nullptr; }
  void Retranslate();
  int fontSize() const { return fontSize_; }
  void setFontSize(int s);
  Color color() const { return color_; }
  void setColor(Color c);
  TextAlign align() const { return align_; }
  void setAlign(TextAlign a);
  bool bold() const { return bold_; }
  void setBold(bool b);
  // Outline width in design pixels (0: none) and colour, for labels over art.
  int outline() const { return outline_; }
  Color outlineColor() const { return outlineColor_; }
  void setOutline(int width, Color c = Color::FromHex(0x3a2418));
  // Whether the text may be drawn smaller to fit its rectangle (on by default).
  bool shrinkToFit() const { return shrinkToFit_; }
  void setShrinkToFit(bool v);
  // The world's visual version at the last change of how it looks.
  uint64_t lookStamp() const { return lookStamp_; }

 private:
  uint64_t lookStamp_ = 0;
  std::string text_;
  TextMessage message_;
  bool hasMessage_ = false;
  int fontSize_ = 36;
  Color color_ = Color::FromHex(0x3a2418);
  TextAlign align_ = TextAlign::Center;
  bool bold_ = false;
  int outline_ = 0;
  Color outlineColor_ = Color::FromHex(0x3a2418);
  bool shrinkToFit_ = true;
};

// A clickable area: the element's rectangle. Taps reach it only when the
// element is active in the scene and the button is enabled and interactable.
class Button : public Component, public IPointerHandler {
 public:
  // Held down by the pointer (pressed while it could be clicked).
  bool pressed() const { return pressed_; }
  void OnPointerDown(Vec2 /*point*/) override { pressed_ = CanClick(); }
  void OnPointerUp(Vec2 /*point*/) override { pressed_ = false; }

  bool interactable() const { return interactable_; }
  void setInteractable(bool v);
  void AddListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
  void RemoveAllListeners() { onClick_.clear(); }
  std::size_t listenerCount() const { return onClick_.size(); }
  bool CanClick() const { return isLive() && interactable_; }
  // Runs the click handlers in order, as a tap would; false when it can't be clicked.
  bool Click();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  std::vector<std::function<void()>> onClick_;
};

// Groups UI under it into one draw-order layer. A screen-space canvas (the
// HUD, dialogs, ad cards) is drawn and tapped at the screen's own
// coordinates, over whatever the main camera shows, so a zoom never moves it;
// canvases inside one are screen space too.
class Canvas : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int o);
  bool screenSpace() const { return screenSpace_; }
  void setScreenSpace(bool v);

 private:
  int sortingOrder_ = 0;
  bool screenSpace_ = false;
};

// Boolean flags that drive an element's animation states. Listeners hear
// every change; Rebind puts the flags back to their defaults and tells the
// rebind listeners (a reaction then replays from its start).
class Animator : public Component {
 public:
  void DeclareBool(const std::string& name, bool defaultValue);
  bool GetBool(std::string_view name) const;
  void SetBool(const std::string& name, bool value);
  void Rebind();
  void OnChanged(std::function<void(const std::string&, bool)> fn) { onChanged_.push_back(std::move(fn)); }
  void OnRebind(std::function<void()> fn) { onRebind_.push_back(std::move(fn)); }
  int rebindCount() const { return rebindCount_; }
  // Goes up whenever a flag may have changed: a reader that saw this count
  // need not look its flags up again until it moves.
  uint64_t flagChanges() const { return flagChanges_; }

 private:
  std::map<std::string, bool, std::less<>> flags_;  // looked up by any string, without a copy
  std::map<std::string, bool, std::less<>> defaults_;
  std::vector<std::function<void(const std::string&, bool)>> onChanged_;
  std::vector<std::function<void()>> onRebind_;
  int rebindCount_ = 0;
  uint64_t flagChanges_ = 0;
};

// Named animation clips: a clip maps its normalised time 0..1 onto the
// element each frame (game time) and ends after its length.
struct AnimationClip {
  float length = 1.0f;
  std::function<void(Element&, float)> apply;
};

class Animation : public Component {
 public:
  Animation() {
    WantUpdate();
    SetUpdateIdle(true);  // until a clip plays
  }
  void AddClip(const std::string& name, AnimationClip clip) { clips_[name] = std::move(clip); }
  bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }
  // Starts the clip from its beginning; false when there is no such clip.
  bool Play(const std::string& name);
  void Stop();
  bool isPlaying() const { return !playing_.empty(); }
  const std::string& playing() const { return playing_; }

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void SetPlaying(std::string name);
  std::map<std::string, AnimationClip> clips_;
  std::string playing_;
  int64_t elapsedUs_ = 0;
};

}  // namespace ovr
