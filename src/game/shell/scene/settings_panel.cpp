/*
 * Builds the settings dialog as nested stacks: the panel stacks the rows node and the privacy
 * link, and the rows node stacks the settings. MakeSettingsPanel calls the helpers, which store
 * controls in the given SettingsScreen and connect their events to it. The rows and the close
 * button go back to the caller, who may add more rows and has to connect the button.
 */
#include "game/shell/scene/settings_panel.h"

#include "engine/widgets/layout_groups.h"
#include "game/shell/dialogs/settings_screen.h"
#include "game/shell/scene/shell_parts.h"
#include "ui/scene/widget_templates.h"

using namespace kit;

namespace {

constexpr float kRowHeight = 150;
constexpr float kRowGap = 20;

// Width stays as it is and height follows the children, which is why the panel and the rows node
// are made with a height of 0.
ColumnLayout& StackChildren(Node& node) {
  node.Add<SizeFitter>(SizeFitter::Fit::Unconstrained, SizeFitter::Fit::PreferredSize);
  return node.Add<ColumnLayout>(kRowGap);
}

void AddAvatarRow(Node& rows, SettingsScreen& screen) {
  Node& row = AddNode(rows, "AvatarRow", {{}, {kSettingWidth, 230}});
  Node& button = AddNode(row, "ChooseAvatar", {{0, 6}, Vec2(216)});
  screen.avatar = AddAvatar(button, "Avatar", 0, {}, 216);
  Node& badge = *AddImage(button, "Edit", Art("circle"), {{82, -74}, Vec2(76)}, kGold).node;
  AddIcon(badge, "Pencil", Art("glyph_pencil"), {{}, Vec2(46)}, kGoldShadow);

  screen.goAvatar = row;
  screen.buttonChooseAvatar = MakeButton(button);
  screen.buttonChooseAvatar->onClick.Connect(&screen, &SettingsScreen::SelectAvatar);
}

void AddNameRow(Node& rows, SettingsScreen& screen) {
  screen.goUser = AddSettingRow(rows, "NAME", "glyph_user");
  screen.inputField = AddTextInput(*screen.goUser, "Name", "Your name", {{160, 0}, {420, kSmallestTouchTarget}});
  // The lambda drops the entered text, since OnChangeName takes no argument.
  screen.inputField->onEndEdit.Connect(screen, [&screen](const std::string&) { screen.OnChangeName(); });
}

void AddSoundRow(Node& rows, SettingsScreen& screen) {
  const Switch looks = AddSwitch(AddSettingRow(rows, "SOUND", "glyph_sound"), "Sound", kSettingControl);
  screen.soundSwitcher = MakeSwitcher(looks, true);
  looks.button.onClick.Connect(&screen, &SettingsScreen::SoundChange_Click);
}

void AddPrivacyLink(Node& panel, SettingsScreen& screen) {
  Node& link = AddNode(panel, "Privacy", {{}, {420, kSmallestTouchTarget}});
  const Text& label = AddQuiet(link, "Privacy policy", {{}, {400, 56}}, 38);
  // The label is made first because its measured width sets the length of the line.
  AddImage(link, "Underline", {}, {{0, -28}, {label.PreferredSize().x, 3}}, kQuiet.WithAlpha(0.6f));
  MakeButton(link).onClick.Connect(&screen, &SettingsScreen::OpenPrivacyLink);
}

}  // namespace

SettingsPanel MakeSettingsPanel(Node& root, SettingsScreen& screen) {
  const Dialog dialog = MakeDialog(root, "SETTINGS", {900, 0});
  Button& close = AddCloseButton(dialog.panel);
  // Without this the column would stack the title and the close button like rows.
  for (Node* each : {dialog.title.node, close.node}) each->Add<LayoutElement>().ignoreLayout = true;
  ColumnLayout& column = StackChildren(dialog.panel);
  column.padding = {.top = kDialogHeader, .bottom = kRowGap};
  // Replaces the kRowGap that StackChildren set, so only the rows inside the inner stack are
  // spaced by it.
  column.spacing = 0;

  Node& rows = AddNode(dialog.panel, "Rows", {{}, {kSettingWidth, 0}});
  StackChildren(rows);
  AddAvatarRow(rows, screen);
  AddNameRow(rows, screen);
  AddSoundRow(rows, screen);
  AddPrivacyLink(dialog.panel, screen);
  // Hangs from the root, not the panel, so the column does not stack it.
  screen.adsContainer = AddNode(root, "AdsArea", kSmallNativePlace);
  return {rows, close};
}

Node& AddSettingRow(Node& rows, std::string label, std::string_view glyph) {
  Node& row = AddCard(rows, "Row", {{}, {kSettingWidth, kRowHeight}});
  AddIcon(row, "Icon", Art(glyph), {{-315, 0}, Vec2(70)}, kGoldLight);
  AlignLeft(AddHeading(row, std::move(label), {{-160, 0}, {190, 70}}, 48));
  return row;
}
