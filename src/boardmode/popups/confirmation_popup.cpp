/*
 * Opens message popups with one or two buttons. The Show functions differ in what they fill in for
 * the caller, and each of them ends in Open, which shows the popup and then gives its buttons
 * their labels and actions. Title and description take another way, as parameters that SetParams
 * reads by position. A press runs the stored action and then hides the popup.
 */
#include "boardmode/popups/confirmation_popup.h"

#include "core/extensions/string_ext.h"
#include "ui/kit/kit.h"

namespace Brevano {
namespace {

using enum kivra::PopupShowMethod;
using Shown = ConfirmationPopup::Shown;

// Looked up at each call and not kept in a static, where the label would stay in the language of
// the first call.
std::string Ok() { return StringExt::ToLocalized("TXT_OK"); }
std::string Yes() { return StringExt::ToLocalized("TXT_YES"); }
std::string No() { return StringExt::ToLocalized("TXT_NO"); }

// Skips a text that the popup does not have as well as a parameter that was not passed; in the
// second case the text keeps what it already says.
void SetIfGiven(const Ref<Text>& text, const kivra::Params& params, std::size_t index) {
  if (text && index < params.size()) text->SetText(kivra::ParamAt<std::string>(params, index));
}

}  // namespace

Shown ConfirmationPopup::ShowInfo(String title, String description) { return ShowInfo(title, description, Ok(), {}); }

// Takes the same types as the ShowOkBtn with four arguments, but in other roles: the first string
// is the title here and the dialog name there, and the third is the button's label here and the
// description there.
Shown ConfirmationPopup::ShowInfo(String title, String description, String okText, Action onConfirm) {
  return ShowOkBtn(kPopupName, title, description, okText, onConfirm);
}

Shown ConfirmationPopup::ShowInfoNoQueue(String title, String description) {
  return ShowOkBtnNoQueue(kPopupName, title, description, {});
}

Shown ConfirmationPopup::ShowOkBtn(String dialogName, String title, String description, Action onConfirm) {
  return ShowOkBtn(dialogName, title, description, Ok(), onConfirm);
}

Shown ConfirmationPopup::ShowOkBtn(String dialogName, String title, String description, String okText,
                                   Action onConfirm) {
  return Open(dialogName, QUEUE, {title, description}, {okText, onConfirm});
}

Shown ConfirmationPopup::ShowOkBtnNoQueue(String dialogName, String title, String description, Action onConfirm) {
  return ShowOkBtnNoQueue(dialogName, title, description, Ok(), onConfirm);
}

Shown ConfirmationPopup::ShowOkBtnNoQueue(String dialogName, String title, String description, String okText,
                                          Action onConfirm) {
  return Open(dialogName, NO_QUEUE, {title, description}, {okText, onConfirm});
}

Shown ConfirmationPopup::ShowTwoBtn(String title, String description, String yesText, Action onConfirm, String noText,
                                    Action onCancel) {
  return ShowTwoBtn(kPopupName, title, description, yesText, onConfirm, noText, onCancel);
}

Shown ConfirmationPopup::ShowTwoBtn(String dialogName, Action onConfirm, Action onCancel) {
  // Empty parameters leave title and description as the named dialog has them.
  return Open(dialogName, QUEUE, {}, {Yes(), onConfirm}, Choice{No(), onCancel});
}

// Five arguments begin with the dialog name, while the form with six begins with the title and
// uses kPopupName. Adding a label for one button therefore shifts the meaning of the strings
// before it.
Shown ConfirmationPopup::ShowTwoBtn(String dialogName, String title, String description, Action onConfirm,
                                    Action onCancel) {
  return ShowTwoBtn(dialogName, title, description, Yes(), onConfirm, No(), onCancel);
}

Shown ConfirmationPopup::ShowTwoBtn(String dialogName, String title, String description, String yesText,
                                    Action onConfirm, String noText, Action onCancel) {
  return Open(dialogName, QUEUE, {title, description}, {yesText, onConfirm}, Choice{noText, onCancel});
}

Shown ConfirmationPopup::ShowTwoBtnNoQueue(String title, String description, String yesText, Action onConfirm,
                                           String noText, Action onCancel) {
  return ShowTwoBtnNoQueue(kPopupName, title, description, yesText, onConfirm, noText, onCancel);
}

Shown ConfirmationPopup::ShowTwoBtnNoQueue(String dialogName, String title, String description, String yesText,
                                           Action onConfirm, String noText, Action onCancel) {
  return Open(dialogName, NO_QUEUE, {title, description}, {yesText, onConfirm}, Choice{noText, onCancel});
}

Shown ConfirmationPopup::Open(String dialogName, kivra::PopupShowMethod method, const kivra::Params& params,
                              Choice confirm, std::optional<Choice> cancel) {
  const Shown popup = ShowWithParamsAndMethod<ConfirmationPopup>(dialogName, method, params);
  popup->onConfirm = confirm.action;
  kit::LabelOf(*popup->confirmButton).SetText(confirm.label);
  // A dialog may come without a cancel button. A cancel choice passed for such a dialog is dropped
  // here, its action included.
  if (!popup->cancelButton) return popup;

  if (cancel) {
    popup->onCancel = cancel->action;
    kit::LabelOf(*popup->cancelButton).SetText(cancel->label);
  } else {
    // With a single choice, the confirm button moves to x 0 in place of standing beside a gap.
    popup->cancelButton->node->SetActive(false);
    popup->confirmButton->node->SetX(0);
  }
  return popup;
}

// Returns the popup, so it can be chained to a Show call, as in ShowInfo(title,
// description)->CloseAfterDelay(2).
Shown ConfirmationPopup::CloseAfterDelay(float delay) {
  UIPopup().autoHideAfter = delay;
  return this;
}

void ConfirmationPopup::OnCreate() {
  BasePopup::OnCreate();
  node->sorting = canvasSortingLayer;
  // Connected once to the methods, which look up the action at the moment of the press. That is
  // why Open can still assign the actions after the popup has been created.
  confirmButton->onClick.Connect(this, &ConfirmationPopup::OnConfirm);
  if (cancelButton) cancelButton->onClick.Connect(this, &ConfirmationPopup::OnCancel);
}

void ConfirmationPopup::SetParams(const kivra::Params& params) {
  SetIfGiven(titleText, params, 0);
  SetIfGiven(descriptionText, params, 1);
}

void ConfirmationPopup::OnConfirm() {
  // The action runs while this popup is still up, so whatever it opens is requested before this
  // one hides.
  onConfirm();
  Hide();
}

void ConfirmationPopup::OnCancel() {
  onCancel();
  Hide();
}

}  // namespace Brevano
