#pragma once
// Small builders for the screens' element trees: pictures, labels and
// buttons on the 1920 x 1080 design canvas (positions are element centres,
// y down, relative to the parent's centre).
#include <functional>
#include <string>

#include "platform/element.h"
#include "platform/large_text_box.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/translation.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace ovr::screens {

inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;
inline constexpr float kMinTapSize = 96;  // every tap target is at least this wide and high

// Text colours over the warm art.
inline const Color kInk = Color::FromHex(0x3a2418);
inline const Color kCream = Color::FromHex(0xfff4dc);

// A full-canvas screen element centred in its parent (the "Root").
Element* MakeScreenRoot(World& world, Element& parent, const std::string& name);

// An element drawing `sprite` at `pos` in a `size` rectangle.
Element* MakePicture(World& world, Element& parent, const std::string& name, const std::string& sprite, Vec3 pos,
                     Vec2 size);

// A text label: a message from the catalog (Msg("..."), made again when
// the language changes), or a text as it stands (numbers, names).
Element* MakeLabel(World& world, Element& parent, const std::string& name, const TextMessage& text, Vec3 pos, Vec2 size,
                   int fontSize, Color color = kInk);
Element* MakeLabel(World& world, Element& parent, const std::string& name, const std::string& text, Vec3 pos, Vec2 size,
                   int fontSize, Color color = kInk);

// The title emblem ("title_logo") with the game's name on its ribbon, at
// `pos` and `width` wide (the emblem is 3:1).
Element* MakeTitle(World& world, Element& parent, const std::string& name, Vec3 pos, float width);

// A button: the picture takes the taps; its child "Label" (when `label` is
// not empty) carries the caption. Sizes below the minimum tap size are raised.
// `onClick` may be empty, for a caller that adds its listener afterwards.
Element* MakeButton(World& world, Element& parent, const std::string& name, const std::string& sprite,
                    const TextMessage& label, Vec3 pos, Vec2 size, std::function<void()> onClick);
// A button whose caption is a text as it stands ("" for none: a picture button).
Element* MakeButton(World& world, Element& parent, const std::string& name, const std::string& sprite,
                    const std::string& label, Vec3 pos, Vec2 size, std::function<void()> onClick);

// A button's size (and place) while the text is large (platform/large_text_box.h);
// its caption's box follows. Returns the button.
Element* ButtonAtLargeText(Element* button, Vec2 size);
Element* ButtonAtLargeText(Element* button, Vec2 size, Vec3 pos);

// The height of `lines` lines of a label of `fontSize` at large text.
float LargeLines(int fontSize, int lines);

// A plate with a coin and the saved coins, as the screens before a level show
// them; returns the plate.
Element* MakeSavedCoins(World& world, Element& parent, Vec3 pos);

// The dimming backdrop behind a dialog, over the whole canvas. It takes the
// taps, so nothing beneath the dialog can be pressed.
Element* MakeBackdrop(World& world, Element& parent, const std::string& name);

// A picture drawn only as far as its fill, starting empty (a bar or a
// reveal); returns its image.
Image* MakeFill(World& world, Element& parent, const std::string& name, const std::string& sprite, Vec3 pos, Vec2 size,
                FillMethod method = FillMethod::Horizontal);

// When a pop-in tween plays: as soon as its element is first shown, or only
// when something restarts it.
enum class PopStart { WhenShown, WhenRestarted };

// A scale tween from `from` times the size to its own size, eased out with
// a small overshoot, on real time.
TweenScale& AddPop(Element& e, float from, float seconds, PopStart start);

}  // namespace ovr::screens
