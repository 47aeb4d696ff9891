/*
 * Connects the case popups to their callers, who ask `CasePopups` to show one and get the answer
 * through the callback they pass. The builders have to be registered before the first popup is
 * shown, because they are looked up by name.
 */
#include "boardmode/cases/scene/install_cases.h"

#include "boardmode/cases/choose_case_popup.h"
#include "boardmode/cases/first_choose_case_popup.h"
#include "boardmode/cases/scene/case_templates.h"

namespace Brevano {
namespace {

class RegisteredCasePopups final : public CasePopups {
 public:
  void ShowFirstChooseCase(int ballCount, BallHolders holders, Callback<> onDone) override {
    // The event carries an int that the caller's callback does not take, so the lambda drops it.
    // The callback is copied in because it must outlast this call.
    FirstChooseCasePopup::Show(ballCount, holders)->onChooseCaseDone.Connect(onDone.GetOwner(), [onDone](int) {
      onDone();
    });
  }

  void ShowChooseCase(CaseBoardSetup setup, BallHolders holders, Callback<const CaseChoice&> onDone) override {
    ChooseCasePopup::Show(std::move(setup), holders)->OnChooseCaseDone.Connect(onDone);
  }
};

}  // namespace

void InstallCases() {
  Template::Register({"Case", BuildCase});
  Template::Register({"BallEffect", BuildBallEffect});
  Popups::Register(FirstChooseCasePopup::kPopupName, BuildFirstChooseCasePopup);
  Popups::Register(ChooseCasePopup::kPopupName, BuildChooseCasePopup);
  Provide<CasePopups>(std::make_unique<RegisteredCasePopups>());
}

}  // namespace Brevano
