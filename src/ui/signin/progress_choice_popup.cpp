/*
 * Asks which of two sets of progress to keep: the rows and the callback travel through the popup's
 * parameters, and either button ends in `Choose`.
 */
#include "ui/signin/progress_choice_popup.h"

namespace kivra {

Ref<ProgressChoicePopup> ProgressChoicePopup::Show(std::vector<ProgressLine> lines, Callback<bool> chosen) {
  return ShowWithParamsAndMethod<ProgressChoicePopup>(kName, PopupShowMethod::NO_QUEUE,
                                                      {std::move(lines), std::move(chosen)});
}

void ProgressChoicePopup::SetParams(const Params& params) {
  BasePopup::SetParams(params);
  const auto lines = ParamAt<std::vector<ProgressLine>>(params, 0);
  onChosen = ParamAt<Callback<bool>>(params, 1);
  for (std::size_t i = 0; i < lines.size(); ++i) addRow(*table, lines[i], static_cast<int>(i));
}

void ProgressChoicePopup::OnFirstFrame() {
  accountButton->onClick.Connect(this, [this] { Choose(true); });
  guestButton->onClick.Connect(this, [this] { Choose(false); });
}

void ProgressChoicePopup::Choose(bool account) {
  // A second tap, on either button, finds `answered` already set and stops here, so the callback
  // runs at most once.
  if (std::exchange(answered, true)) return;
  Hide();
  onChosen(account);
}

}  // namespace kivra
