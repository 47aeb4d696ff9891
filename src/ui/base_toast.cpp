/*
 * Keeps one live toast and adds items to it instead of opening another. OnShow makes the toast the
 * live one and adds its first item, later calls to Show add more, and the toast hides once the
 * last animated item has ended.
 */
#include "ui/base_toast.h"

#include "ui/list_binder.h"

namespace kivra {

void BaseToast::Show(const std::string& name) {
  if (!AddToLiveToast()) Create("Toast", name)->Show(Queued::No);
}

void BaseToast::ShowWithParams(const std::string& name, const Params& params) {
  if (!AddToLiveToast()) Create("Toast", name, params)->Show(Queued::No);
}

bool BaseToast::AddToLiveToast() {
  if (!Ins()) return false;
  Ins()->AddContent();
  return true;
}

void BaseToast::OnCreate() {
  toastContent->node->SetActive(false);
  PassingPopup::OnCreate();
}

void BaseToast::OnShow() {
  *live = this;
  AddContent();
}

void BaseToast::OnHide() {
  // Another toast may have become the live one by now, and its entry must stay.
  if (live->Get() == this) *live = nullptr;
  PassingPopup::OnHide();
}

void BaseToast::AddContent() {
  // Items beyond the limit are dropped, not queued.
  if (count >= maxContent) return;
  ++count;
  UIToastContent& content = *TemplateOf(toastContent).Instantiate(Container()).Get<UIToastContent>();
  OnContentAdded(content);
  if (!content.completeAnimation) {
    content.node->SetActive(false);
    // Without an animation nothing lowers the count for this item, so the popup's own timer has to
    // end the toast.
    UIPopup().autoHideAfter = hideContentAfter;
    return;
  }
  content.completeAnimation->onComplete.Connect(content,
                                                [this, &content](const std::string&) { OnContentEnded(content); });
  content.completeAnimation->Play();
}

void BaseToast::OnContentEnded(UIToastContent& content) {
  content.node->SetActive(false).Destroy();
  // Items may end in any order; only the one that brings the count to zero hides the toast.
  if (--count == 0) Hide();
}

}  // namespace kivra
