#include "ui/base_view.h"

#include "tracking/tracking_manager.h"

namespace kivra {

engine::View& BaseView::View() const { return *node->Get<engine::View>(); }

void BaseView::OnCreate() {
  View().onShowStarted.Connect(this, &BaseView::OnShow);
  View().onHideFinished.Connect(this, &BaseView::OnHide);
}

void BaseView::OnShow() { tracking::TrackingManager::OnEnterView(View().Name()); }

}  // namespace kivra
