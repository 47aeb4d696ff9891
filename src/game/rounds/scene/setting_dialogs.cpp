/*
 * Builds the settings popup and the yes-or-no popup, and connects their buttons to the dialog
 * component on the popup's root. RegisterSettingDialogs builds neither of them: it gives Popups a
 * name and a builder function for both.
 */
#include "engine/widgets/layout_groups.h"
#include "game/rounds/dialogs/confirm_dialog.h"
#include "game/rounds/dialogs/setting_dialog.h"
#include "game/rounds/scene/screens.h"
#include "game/shell/scene/settings_panel.h"
#include "game/shell/scene/shell_parts.h"

using namespace kit;

namespace rounds_scene {
namespace {

void BuildSettingDialog(Node& root) {
  SettingDialog& dialog = root.Add<SettingDialog>();
  const SettingsPanel panel = MakeSettingsPanel(root, dialog);
  panel.close.onClick.Connect(&dialog, &SettingDialog::Close);

  Button& speed = AddButton(AddSettingRow(panel.rows, "SPEED", "glyph_speed"), "Speed", {"X1", Tone::Blue},
                            {kSettingControl, {190, kSmallestTouchTarget}});
  speed.onClick.Connect(&dialog, &SettingDialog::OnChangeSpeed);
  // Keeps the label apart from its button, so the dialog can change the "X1" it starts with.
  dialog.txtSpeed = LabelOf(speed);

  dialog.buttonPlayAgain = AddButton(panel.rows, "PlayAgain", {"PLAY AGAIN", Tone::Violet, "", Art("glyph_refresh")},
                                     {{}, {kSettingWidth, 150}});
  dialog.buttonPlayAgain->onClick.Connect(&dialog, &SettingDialog::PlayAgain);
}

void BuildConfirmDialog(Node& root) {
  const Dialog frame = MakeDialog(root, "", {860, 600});
  ConfirmDialog& dialog = root.Add<ConfirmDialog>();
  Node& words = AddNode(frame.panel, "Words", {{0, 85}, {700, 320}});
  words.Add<ColumnLayout>();
  // Takes the title out of the frame and into the column, ahead of the content text, so that the
  // layout stacks the two.
  frame.title.node->SetParent(words);
  dialog.titleText = frame.title;
  dialog.contentText = AddHeading(words, "", {{}, {660, 210}}, 70);

  Node& buttons = AddNode(frame.panel, "Buttons", {{0, -165}, {760, 150}});
  // Two buttons of 350 and a gap of 36 take 736 of the 760.
  buttons.Add<RowLayout>(36.f);
  dialog.noButton = AddButton(buttons, "No", {"NO", Tone::Blue}, {{}, {350, 150}});
  dialog.noButton->onClick.Connect(&dialog, &ConfirmDialog::OnNoClick);
  dialog.yesButton = AddButton(buttons, "Yes", {"YES"}, {{}, {350, 150}});
  dialog.yesButton->onClick.Connect(&dialog, &ConfirmDialog::OnYesClick);

  AddCloseButton(frame.panel).onClick.Connect(&dialog, &ConfirmDialog::Close);
  dialog.adsContainer = AddNode(root, "AdsArea", kSmallNativePlace);
}

}  // namespace

void RegisterSettingDialogs() {
  Popups::Register(SettingDialog::kPopupName, BuildSettingDialog);
  Popups::Register(ConfirmDialog::kPopupName, BuildConfirmDialog);
}

}  // namespace rounds_scene
