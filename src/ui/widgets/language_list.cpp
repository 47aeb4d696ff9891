/*
 * Lists the configured languages as rows and tracks two of them: the one in use and the one
 * picked. A click moves only the pick and its highlight; Confirm hands the picked code to
 * Localization and UserData and makes that row the one in use.
 */
#include "ui/widgets/language_list.h"

#include "engine/screens/localization.h"
#include "playerdata/user_data.h"
#include "ui/text_binding.h"

void UILanguageButton::SetData(const kivra::Language& data) {
  language = data;
  kivra::SetTermOrText(nameText, language.text);
}

void UILanguageButton::SetSelected(bool value) {
  selected = value;
  if (highlightNode) highlightNode->SetActive(selected);
}

void UILanguageButton::OnFirstFrame() {
  if (button) button->onClick.Connect(this, [this] { onClick(*this); });
  SetSelected(selected);
}

namespace kivra {

void UILanguageScroller::OnFirstFrame() {
  if (!container && scrollRect) container = scrollRect->content;
  const std::string inUse = UserData::Language();
  listContainer.SetList(container, GlobalConfig::Require().languages, [&](UILanguageButton& row) {
    row.onClick = {this, &UILanguageScroller::OnLanguageSelected};
    row.SetSelected(false);
    if (row.Language().code == inUse) selectedButton = row;
  });
  if (!selectedButton) return;
  OnLanguageSelected(*selectedButton);
  selectedButton->node->SetSiblingIndex(0);
}

void UILanguageScroller::OnLanguageSelected(UILanguageButton& row) {
  // The old row goes dark first, so that clicking the picked row again leaves it lit.
  if (newLanguageButton) newLanguageButton->SetSelected(false);
  newLanguageButton = row;
  row.SetSelected(true);
}

void UILanguageScroller::Confirm() {
  // Also true when both are null, so the code below runs only with a row picked.
  if (newLanguageButton == selectedButton) return;
  selectedButton = newLanguageButton;
  const std::string code = selectedButton->Language().code;
  Localization::SetLanguage(code);
  UserData::SetLanguage(code);
}

}  // namespace kivra
