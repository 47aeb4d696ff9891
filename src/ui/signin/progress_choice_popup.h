#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "ui/base_popup.h"

namespace kivra {

/// One kind of progress, as the guest has it on this device and as the account has it.
struct ProgressLine {
  std::string label;
  Sprite icon;
  std::string guest;
  std::string account;
};

/// Tells a guest that the account they signed in to has progress of its own, which would replace theirs, and lets them
/// go on as a guest instead. It opens at once, outside the queue, and answers once.
class ProgressChoicePopup final : public BasePopup {
 public:
  static constexpr const char* kName = "ProgressChoice";
  /// `chosen` hears true for the account's progress, false for the guest's.
  static Ref<ProgressChoicePopup> Show(std::vector<ProgressLine> lines, Callback<bool> chosen);

  /// Holds a row for each line.
  Ref<Node> table;
  Ref<Button> accountButton;
  Ref<Button> guestButton;
  /// Builds a row of `table` from the top, the `index`th.
  void (*addRow)(Node& table, const ProgressLine& line, int index) = nullptr;

  void SetParams(const Params& params) override;
  void OnFirstFrame() override;

 private:
  void Choose(bool account);

  Callback<bool> onChosen;
  bool answered = false;
};

}  // namespace kivra
