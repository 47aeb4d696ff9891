/*
 * Creates popups by name, hands them their parameters and shows them at once, in the queue or when
 * the queue has run empty. PopupScreen ties the signals of the `Popup` on its node to hooks, and
 * BasePopup adds the choice of show method.
 */
#include "ui/base_popup.h"

#include <stdexcept>

namespace kivra {
namespace {

void ShowWhenQueueIsEmpty(Popup& popup) {
  if (Popups::QueueCount() == 0) return popup.Show();
  // Kept inactive while it waits, as the instance already exists but must not be seen yet.
  popup.node->SetActive(false);
  Popups::QueueChanged().Connect(popup, [&popup] {
    // The signal also comes for changes that leave popups in the queue; those are waited out.
    if (Popups::QueueCount() > 0) return;
    // Disconnects before showing, because Show changes the queue itself and could call this
    // handler again.
    Popups::QueueChanged().Disconnect(popup);
    popup.Show();
  });
}

void ShowBy(Popup& popup, PopupShowMethod showMethod) {
  if (showMethod == PopupShowMethod::QUEUE_EMPTY) return ShowWhenQueueIsEmpty(popup);
  popup.Show(showMethod == PopupShowMethod::NO_QUEUE ? Queued::No : Queued::Yes);
}

}  // namespace

void PopupScreen::SetOnHide(Callback<> handler) {
  // Removes every handler of the signal, including those connected to it directly.
  onHide.Clear();
  onHide.Connect(std::move(handler));
}

Popup& PopupScreen::UIPopup() const { return *node->Get<Popup>(); }

void PopupScreen::Hide() { UIPopup().Hide(); }

void PopupScreen::OnCreate() {
  Popup& popup = UIPopup();
  popup.onShowStarted.Connect(this, &PopupScreen::OnShow);
  popup.onShowFinished.Connect(this, &PopupScreen::OnShowDone);
  popup.onHideStarted.Connect(this, &PopupScreen::OnWillHide);
  popup.onHideFinished.Connect(this, &PopupScreen::OnHide);
}

Ref<Popup> PopupScreen::Create(std::string_view kind, const std::string& name) {
  const Ref<Popup> popup = Popups::Create(name);
  if (!popup) throw std::invalid_argument(Format("{} {} does not exist!", kind, name));
  return popup;
}

Ref<Popup> PopupScreen::Create(std::string_view kind, const std::string& name, const Params& params) {
  const Ref<Popup> popup = Create(kind, name);
  try {
    popup->node->Get<PopupScreen>()->SetParams(params);
  } catch (...) {
    // The popup was never shown, so no hiding would ever destroy it. The caller still gets the
    // original exception.
    popup->node->Destroy();
    throw;
  }
  return popup;
}

Ref<Popup> BasePopup::Show(const std::string& name, PopupShowMethod showMethod) {
  const Ref<Popup> popup = Create("Popup", name);
  ShowBy(*popup, showMethod);
  return popup;
}

Ref<Popup> BasePopup::ShowWithParams(const std::string& name, const Params& params) {
  return ShowWithParamsAndMethod(name, PopupShowMethod::QUEUE, params);
}

Ref<Popup> BasePopup::ShowWithParamsAndMethod(const std::string& name, PopupShowMethod showMethod,
                                              const Params& params) {
  const Ref<Popup> popup = Create("Popup", name, params);
  ShowBy(*popup, showMethod);
  return popup;
}

}  // namespace kivra
