#pragma once

#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/screens/popup.h"
#include "engine/widgets/button.h"
#include "ui/kit/palette.h"

namespace engine {
class ProgressBar;
class ScrollView;
class TextInput;
}  // namespace engine

/// The game's shared look. Each `Add...` makes a child of `parent` and returns the part that the caller will want.
/// Lengths are reference pixels (1080 x 1920); see `AddPixelSpace` for the world.
namespace kit {

/// The strip at the bottom of the screen that belongs to the banner.
inline constexpr float kBannerHeight = 110;
inline constexpr float kSmallestTouchTarget = 120;

/// Where a new node goes: its centre's offset from `anchor`, a point of the parent, and its size.
struct Place {
  Vec2 position{0};
  Vec2 size{0};
  Vec2 anchor = Anchor::kCentre;
};

Node& AddNode(Node& parent, std::string name, Place place);
/// A node of the world under which everything is measured in pixels.
Node& AddPixelSpace(Node& parent, std::string name, float pixelsPerUnit);

// Pictures

/// A picture in assets/art/kit: `Art("icon_coin")`. Glyphs ("glyph_gear") and plain shapes are white, for tinting.
Sprite Art(std::string_view name);
/// Stretched over the place, in nine slices if the picture has them.
Image& AddImage(Node& parent, std::string name, Sprite sprite, Place place, Color tint = Color::White());
/// Fitted inside the place.
Image& AddIcon(Node& parent, std::string name, Sprite sprite, Place place, Color tint = Color::White());
/// The night stage, over all of `parent`.
Image& AddStage(Node& parent);
/// Darkens all of `parent` and takes the taps meant for what is behind.
Image& AddDimmer(Node& parent, float alpha = 0.78f);

/// A surface with a rim, for a dialog or a board.
Node& AddPanel(Node& parent, std::string name, Place place);
/// A raised tile on a panel, for a row or an offer.
Node& AddCard(Node& parent, std::string name, Place place);
/// A dark hollow in a panel.
Node& AddWell(Node& parent, std::string name, Place place);

// Text. It wraps, then shrinks, to fit its place. One that begins with "TXT_" is a term and follows the language.

/// Gold capitals with depth.
Text& AddTitle(Node& parent, std::string text, Place place, float size = 84);
/// Flat gold, for money and counts.
Text& AddNumber(Node& parent, std::string text, Place place, float size = 56);
/// The type of titles in white.
Text& AddHeading(Node& parent, std::string text, Place place, float size = 52);
/// A sentence.
Text& AddBody(Node& parent, std::string text, Place place, float size = 42);
/// A sentence that matters less.
Text& AddQuiet(Node& parent, std::string text, Place place, float size = 34);
Text& AlignLeft(Text& text);
Text& AlignRight(Text& text);

// Controls

enum class Tone { Mint, Blue, Violet, Gold, Dark };

struct ButtonFace {
  std::string label;
  Tone tone = Tone::Mint;
  /// A smaller second line.
  std::string caption;
  /// Left of the label. A glyph takes the label's colour.
  Sprite icon;
};

/// Its children are "Label" and, when the face has them, "Caption" and "Icon".
Button& AddButton(Node& parent, std::string name, ButtonFace face, Place place);
Text& LabelOf(const Button& button);
/// A round button around a glyph. However small it is drawn, it takes taps over `kSmallestTouchTarget`.
Button& AddRoundButton(Node& parent, std::string name, Sprite glyph, Place place);
/// Makes a node that has its own looks a button, over its whole rectangle.
Button& MakeButton(Node& node);

/// A capsule with an icon at its left end; returns the amount.
Text& AddCounter(Node& parent, std::string name, Sprite icon, Place place);
ProgressBar& AddProgressBar(Node& parent, std::string name, Place place);
TextInput& AddTextInput(Node& parent, std::string name, std::string placeholder, Place place);
/// A masked list whose `content` stacks its children from the top and grows with them.
ScrollView& AddScrollColumn(Node& parent, std::string name, Place place, float spacing = 20);

/// The two looks of a switch; whoever owns it keeps one of them active.
struct Switch {
  Button& button;
  Node& on;
  Node& off;
};
Switch AddSwitch(Node& parent, std::string name, Vec2 position);

// Dialogs

struct Dialog {
  Popup& popup;
  Node& panel;
  Text& title;
};
/// Turns the root of a popup's template into a dimmed screen with a titled panel that scales in. The title takes the
/// panel's top `kDialogHeader` pixels.
Dialog MakeDialog(Node& root, std::string title, Vec2 size, Vec2 position = {0, 40});
inline constexpr float kDialogHeader = 170;
/// A button named "Close" on the panel's corner. The caller connects it.
Button& AddCloseButton(Node& panel);

}  // namespace kit
