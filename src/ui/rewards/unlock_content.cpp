/*
 * Fills an unlock's row with its name and its picture, and remembers the rows first found under
 * the node, inactive ones included.
 */
#include "ui/rewards/unlock_content.h"

#include "ui/text_binding.h"

void UIUnlockContent::SetData(const std::shared_ptr<kivra::UnlockContentDetail>& detail) {
  kivra::SetTermOrText(nameText, detail->DisplayName());
  ShowPicture(detail->Template(), detail->Icon());
}

const std::vector<Ref<UIUnlockContent>>& UIUnlockContents::UnlockContents() {
  if (rows.empty()) rows = node->GetAllInChildren<UIUnlockContent>(Inactive::Include);
  return rows;
}
