/*
 * Switches a slot between its resting face and a bar that rises over it. `Dress` sets the face and
 * the label and ends in `Clear`, which flattens the bar and hides the label. `RaiseStatus` then
 * brings in the bar, and `RevealText` and `PopText` animate the label.
 */
#include "game/rounds/board/money_slot.h"

#include "ui/kit/palette.h"

namespace {

constexpr float kRevealSeconds = 0.5f;
constexpr float kPopScale = 1.2f;
constexpr float kPopSeconds = 0.25f;

Color InkOn(const Sprite& face) {
  const std::string path = face.Path();
  if (path.ends_with("_top")) return kit::kGoldShadow;
  return path.ends_with("_low") ? kit::kQuiet : Color::White();
}

}  // namespace

void MoneySlot::Dress(Sprite face, std::string_view text) {
  const std::string label(text == "1MIL" ? "MILLION" : text);
  worth->SetText(label);
  // Has to read `face` before it is moved into the image below.
  worth->color = InkOn(face);
  txtMoneyOnBar->SetText(label);
  moneySpriteOnBar->sprite = std::move(face);
  Clear();
}

void MoneySlot::Clear() {
  // A rise still under way would lift the bar again after its height is set to 0, the height from
  // which `RaiseStatus` grows it.
  Tween::KillAll(statusMask->node);
  statusMask->node->SetScale({1, 0});
  txtMoneyOnBar->node->SetActive(false);
  dropBottomMask->node->SetActive(false);
  moneySpriteOnBar->node->SetActive(true);
}

void MoneySlot::RaiseStatus(Sprite bar) {
  statusMask->sprite = std::move(bar);
  Tween::ScaleY(statusMask->node, 1, kRevealSeconds).Ease(Ease::OutBounce);
  moneySpriteOnBar->node->SetActive(false);
}

void MoneySlot::RevealText(Color from, Color to) {
  Tween::KillAll(txtMoneyOnBar);
  txtMoneyOnBar->node->SetActive(true);
  txtMoneyOnBar->color = from;
  Tween::Tint(txtMoneyOnBar, to, kRevealSeconds);
}

void MoneySlot::PopText() {
  const Ref<Node> text = txtMoneyOnBar->node;
  // Aims at the node, while `RevealText` aims at the text on it, so a pop does not cut off the
  // change of colour.
  Tween::KillAll(text);
  Tween::Sequence(text).Append(Tween::Scale(text, kPopScale, kPopSeconds)).Append(Tween::Scale(text, 1, kPopSeconds));
}
