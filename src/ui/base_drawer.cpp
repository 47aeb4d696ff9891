/*
 * Opens drawers by name and forwards the signals of the `Drawer` on the same node to overridable
 * hooks. Once the drawer has finished opening, an optional delay runs and then closes it.
 */
#include "ui/base_drawer.h"

namespace kivra {
namespace {

Ref<Drawer> FindOrComplain(const std::string& name) {
  const Ref<Drawer> drawer = Drawer::Find(name);
  if (!drawer) Log::Error("Drawer {} does not exist!", name);
  return drawer;
}

}  // namespace

Ref<Drawer> BaseDrawer::Open(const std::string& name) {
  const Ref<Drawer> drawer = FindOrComplain(name);
  if (drawer) drawer->Open();
  return drawer;
}

Ref<Drawer> BaseDrawer::OpenWithParams(const std::string& name, const Params& params) {
  const Ref<Drawer> drawer = FindOrComplain(name);
  if (!drawer) return nullptr;
  // The parameters go in before opening, so OnOpen can already use them. The drawer's node must
  // carry a BaseDrawer.
  drawer->node->Get<BaseDrawer>()->SetParams(params);
  drawer->Open();
  return drawer;
}

void BaseDrawer::Close() { UIDrawer().Close(); }

Drawer& BaseDrawer::UIDrawer() const { return *node->Get<Drawer>(); }

Ref<Canvas> BaseDrawer::RootCanvas() const { return node->GetInParents<Canvas>(); }

void BaseDrawer::OnCreate() {
  Drawer& drawer = UIDrawer();
  drawer.onShowStarted.Connect(this, &BaseDrawer::OnOpen);
  drawer.onShowFinished.Connect(this, &BaseDrawer::OnOpenFinished);
  drawer.onHideFinished.Connect(this, &BaseDrawer::OnClose);
}

void BaseDrawer::OnOpenFinished() {
  // The delay counts from the end of the slide-in, not from its start.
  if (autoClose) UpdateAutoClose();
}

void BaseDrawer::UpdateAutoClose() {
  Tween::DelayedCall(this, closeAfter, [this] {
    // Asked when the delay ends, not when it begins. A refusal starts no new delay, so the drawer
    // then stays open until something else closes it.
    if (CheckWillClose()) Close();
  });
}

}  // namespace kivra
