/*
 * Setters, click handling and clip playback for the drawable and clickable components. A setter
 * returns early on an equal value; otherwise it stores the value and marks the world as changed,
 * so writing the same value each frame costs no redraw. Changes of look mark the visual version,
 * while changes of draw order or layer mark the tree. Button and Animator call their listeners
 * from a copy of the list. Animation stays idle until Play and tells the world when it starts and
 * stops moving.
 */
#include "platform/ui.h"

#include "platform/world.h"

namespace ovr {

// The id is interned in the same step as the name is stored, so sprite_ and spriteId_ never
// disagree.
void SpriteRenderer::setSprite(std::string name) {
  if (name == sprite_) return;
  sprite_ = std::move(name);
  spriteId_ = InternName(sprite_);
  lookStamp_ = world().MarkVisualChanged();
}
void SpriteRenderer::setColor(Color c) {
  if (c == color_) return;
  color_ = c;
  lookStamp_ = world().MarkVisualChanged();
}
// Order counts as a matter of the tree, not of the look: lookStamp_ stays as it was, and a reader
// must watch the tree version to notice.
void SpriteRenderer::setSortingOrder(int o) {
  if (o == sortingOrder_) return;
  sortingOrder_ = o;
  world().MarkTreeChanged();
}
void SpriteRenderer::setFlipX(bool f) {
  if (f == flipX_) return;
  flipX_ = f;
  lookStamp_ = world().MarkVisualChanged();
}

void Image::setSprite(std::string name) {
  if (name == sprite_) return;
  sprite_ = std::move(name);
  spriteId_ = InternName(sprite_);
  lookStamp_ = world().MarkVisualChanged();
}
void Image::setColor(Color c) {
  if (c == color_) return;
  color_ = c;
  lookStamp_ = world().MarkVisualChanged();
}
void Image::setFillMethod(FillMethod m) {
  if (m == fillMethod_) return;
  fillMethod_ = m;
  lookStamp_ = world().MarkVisualChanged();
}
void Image::setFillOrigin(int o) {
  if (o == fillOrigin_) return;
  fillOrigin_ = o;
  lookStamp_ = world().MarkVisualChanged();
}
void Image::setFillAmount(float v) {
  // NaN reads as empty; everything else is clamped so bars never leave 0..1.
  float c = v != v ? 0.0f : Clamp01(v);
  // Compared after clamping: at 1, a write of 1.7 becomes 1 again and makes no new stamp.
  if (c == fillAmount_) return;
  fillAmount_ = c;
  lookStamp_ = world().MarkVisualChanged();
}

void Text::setText(std::string t) {
  // Dropped before the equality test: even when the text is the same, the label must stop
  // following its message, or the next language change would overwrite it.
  hasMessage_ = false;
  if (t == text_) return;
  text_ = std::move(t);
  lookStamp_ = world().MarkVisualChanged();
}
void Text::setMessage(TextMessage m) {
  message_ = std::move(m);
  hasMessage_ = true;
  Retranslate();
}
// hasMessage_ decides, not message_, since setText leaves the old message in place. The stamp
// moves only if the rendered string differs.
void Text::Retranslate() {
  if (!hasMessage_) return;
  std::string t = message_.Render();
  if (t == text_) return;
  text_ = std::move(t);
  lookStamp_ = world().MarkVisualChanged();
}
void Text::setFontSize(int s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  lookStamp_ = world().MarkVisualChanged();
}
void Text::setColor(Color c) {
  if (c == color_) return;
  color_ = c;
  lookStamp_ = world().MarkVisualChanged();
}
void Text::setAlign(TextAlign a) {
  if (a == align_) return;
  align_ = a;
  lookStamp_ = world().MarkVisualChanged();
}
void Text::setBold(bool b) {
  if (b == bold_) return;
  bold_ = b;
  lookStamp_ = world().MarkVisualChanged();
}
void Text::setShrinkToFit(bool v) {
  if (v == shrinkToFit_) return;
  shrinkToFit_ = v;
  lookStamp_ = world().MarkVisualChanged();
}
void Text::setOutline(int width, Color c) {
  if (width == outline_ && c == outlineColor_) return;
  outline_ = width;
  outlineColor_ = c;
  lookStamp_ = world().MarkVisualChanged();
}

void Button::setInteractable(bool v) {
  if (v == interactable_) return;
  interactable_ = v;
  world().MarkVisualChanged();
}

bool Button::Click() {
  if (!CanClick()) return false;
  // A handler may change the listener list (or destroy this element at the
  // end of the frame); run a copy.
  auto handlers = onClick_;
  // Listeners added by a handler are first called at the next click; those removed still run in
  // this one.
  for (auto& h : handlers) h();
  return true;
}

void Canvas::setSortingOrder(int o) {
  if (o == sortingOrder_) return;
  sortingOrder_ = o;
  world().MarkTreeChanged();
}

void Canvas::setScreenSpace(bool v) {
  if (v == screenSpace_) return;
  screenSpace_ = v;
  world().MarkTreeChanged();
}

// Declaring a flag again also resets its current value, and no listener is told.
void Animator::DeclareBool(const std::string& name, bool defaultValue) {
  ++flagChanges_;
  defaults_[name] = defaultValue;
  flags_[name] = defaultValue;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = flags_.find(name);
  return it != flags_.end() && it->second;
}

// An unknown flag counts as false. The value is stored before the handlers run, so GetBool inside
// one gives the new value; a disabled animator stores it but tells nobody.
void Animator::SetBool(const std::string& name, bool value) {
  auto it = flags_.find(name);
  bool old = it != flags_.end() && it->second;
  flags_[name] = value;
  ++flagChanges_;
  if (old == value || !enabled()) return;
  auto handlers = onChanged_;
  for (auto& h : handlers) h(name, value);
}

void Animator::Rebind() {
  ++rebindCount_;
  // Flags that were set but never declared vanish here and read false afterwards.
  flags_ = defaults_;
  ++flagChanges_;
  auto handlers = onRebind_;
  for (auto& h : handlers) h();
}

bool Animation::Play(const std::string& name) {
  auto it = clips_.find(name);
  if (it == clips_.end()) return false;
  elapsedUs_ = 0;
  SetPlaying(name);
  // Shows the first pose at once rather than at the next Update.
  if (it->second.apply) it->second.apply(element(), 0.0f);
  return true;
}

void Animation::Stop() { SetPlaying({}); }

void Animation::SetPlaying(std::string name) {
  bool was = !playing_.empty();
  playing_ = std::move(name);
  bool now = !playing_.empty();
  SetUpdateIdle(!now);
  // Only the edges count: going from one clip straight to another changes nothing, so every +1 is
  // matched by one -1.
  if (was != now) world().AddAnimating(now ? 1 : -1);
}

void Animation::Update() {
  if (playing_.empty()) return;
  auto it = clips_.find(playing_);
  if (it == clips_.end()) return Stop();
  elapsedUs_ += time().gameDeltaMicros();
  float len = it->second.length <= 0 ? 0.0f : it->second.length;
  // A 2 s clip after 0.5 s gives t = 0.25. A length of zero or less gives 1, so the clip shows its
  // end pose in its first Update and stops.
  float t = len == 0 ? 1.0f : Clamp01(static_cast<float>(MicrosToSeconds(elapsedUs_) / len));
  if (it->second.apply) it->second.apply(element(), t);
  world().MarkVisualChanged();
  if (t >= 1.0f) Stop();
}

// Enabling the component again does not resume the clip; it needs a new Play.
void Animation::OnDisable() { Stop(); }

}  // namespace ovr
