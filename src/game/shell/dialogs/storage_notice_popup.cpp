/*
 * Carries the message as the first popup parameter into the text, and closes on the button.
 */
#include "game/shell/dialogs/storage_notice_popup.h"

Ref<StorageNoticePopup> StorageNoticePopup::Show(std::string message) {
  return ShowWithParams<StorageNoticePopup>(kPopupName, {std::move(message)});
}

void StorageNoticePopup::SetParams(const kivra::Params& params) {
  message->SetText(kivra::ParamAt<std::string>(params, 0));
}

// Paired with `OnDisable`, so that enabling the popup again does not connect the handler twice.
void StorageNoticePopup::OnEnable() { CloseButton->onClick.Connect(this, &StorageNoticePopup::Hide); }

void StorageNoticePopup::OnDisable() { CloseButton->onClick.Disconnect(this, &StorageNoticePopup::Hide); }
