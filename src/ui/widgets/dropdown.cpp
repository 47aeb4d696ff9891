/*
 * Fills a list node with one button per option and keeps the chosen text on the caption.
 * SetOptions binds the rows, a row's click runs SetValue, and SetValue closes the list again.
 */
#include "ui/widgets/dropdown.h"

namespace kivra {

void UIDropdown::OnFirstFrame() {
  button->onClick.Connect(this, [this] { list->SetActive(!list->IsActiveSelf()); });
}

void UIDropdown::SetValue(int index) {
  value = index >= 0 && index < std::ssize(options) ? index : kNothing;
  caption->SetText(value == kNothing ? "" : options[value]);
  list->SetActive(false);
}

void UIDropdown::SetOptions(std::vector<std::string> texts) {
  options = std::move(texts);
  rows.uiList = list->GetAllInChildren<Button>(Inactive::Include);
  rows.SetList(*list, options, std::bind_front(&UIDropdown::BindRow, this));
  SetValue(0);
}

void UIDropdown::BindRow(const std::string& text, Button& row, int index) {
  row.node->name = text;
  row.node->GetInChildren<Text>(Inactive::Include)->SetText(text);
  // SetOptions may bind a row again, and the handler it had would still choose its old index.
  row.onClick.Disconnect(this);
  row.onClick.Connect(this, [this, index] { SetValue(index); });
}

}  // namespace kivra
