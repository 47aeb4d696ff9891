/*
 * Declares a dialog that puts a message or a question to the player and hands the answer to
 * callbacks. The static functions differ in whether they take a dialog name, in the texts they
 * take and in the queueing; the private Open has a parameter for each of these, down to an
 * optional second choice. They return the popup, so a caller can go on to CloseAfterDelay or
 * connect to onHide, as the settings do.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/render/text.h"
#include "engine/widgets/button.h"
#include "ui/base_popup.h"

namespace Brevano {

/// A message with one button, or a question with two. A button runs its callback, then hides the popup.
class ConfirmationPopup final : public kivra::BasePopup {
 public:
  static constexpr const char* kPopupName = "Confirmation";
  using String = const std::string&;
  using Action = Callback<>;
  using Shown = Ref<ConfirmationPopup>;

  Sorting canvasSortingLayer{SortingLayer::Popups};
  // BuildConfirmation sets this and the three references below when it builds the template.
  Ref<Text> titleText;
  Ref<Text> descriptionText;
  Ref<Button> confirmButton;
  Ref<Button> cancelButton;

  static Shown ShowInfo(String title, String description);
  static Shown ShowInfo(String title, String description, String okText, Action onConfirm);
  static Shown ShowInfoNoQueue(String title, String description);
  // The first string here is a dialog name, while in ShowInfo it is the title. Both have a form
  // with three strings and an action, so the compiler accepts one call in place of the other.
  static Shown ShowOkBtn(String dialogName, String title, String description, Action onConfirm);
  static Shown ShowOkBtn(String dialogName, String title, String description, String okText, Action onConfirm);
  static Shown ShowOkBtnNoQueue(String dialogName, String title, String description, Action onConfirm);
  static Shown ShowOkBtnNoQueue(String dialogName, String title, String description, String okText, Action onConfirm);

  static Shown ShowTwoBtn(String title, String description, String yesText, Action onConfirm, String noText,
                          Action onCancel);
  /// Keeps the template's title and description.
  static Shown ShowTwoBtn(String dialogName, Action onConfirm, Action onCancel);
  static Shown ShowTwoBtn(String dialogName, String title, String description, Action onConfirm, Action onCancel);
  static Shown ShowTwoBtn(String dialogName, String title, String description, String yesText, Action onConfirm,
                          String noText, Action onCancel);
  static Shown ShowTwoBtnNoQueue(String title, String description, String yesText, Action onConfirm, String noText,
                                 Action onCancel);
  static Shown ShowTwoBtnNoQueue(String dialogName, String title, String description, String yesText, Action onConfirm,
                                 String noText, Action onCancel);

  /// Counted from the finish of the show.
  Shown CloseAfterDelay(float delay);

  void OnConfirm();
  void OnCancel();

  /// The title and the description; one that is missing leaves the template's.
  void SetParams(const kivra::Params& params) override;
  void OnCreate() override;

 private:
  struct Choice {
    // Held by value, so the label doesn't depend on how long the caller's string lives.
    std::string label;
    Action action;
  };

  // Left out, the second choice is an empty optional, which stands for a popup with one button.
  static Shown Open(String dialogName, kivra::PopupShowMethod method, const kivra::Params& params, Choice confirm,
                    std::optional<Choice> cancel = {});

  Action onConfirm;
  Action onCancel;
};

}  // namespace Brevano
