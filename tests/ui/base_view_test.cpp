/*
 * Shows a view, hides it and shows it again, and expects one enter_view event per show, carrying
 * the name of the view's root node.
 */
#include "ui/base_view.h"

#include "support/tracking_test.h"

namespace kivra {
namespace {

using ViewBase = TrackingTest;

TEST_F(ViewBase, ReportsEachShowToAnalytics) {
  Node& lobby = Scene::Root().Build("Lobby", [](Node& root) {
    root.Add<View>();
    root.Add<BaseView>();
  });
  Seconds(0.5);
  lobby.Get<View>()->Hide();
  Seconds(0.5);
  lobby.Get<View>()->Show();
  EXPECT_EQ(CloudEvents().Count("enter_view"), 2);
  EXPECT_EQ(CloudEvents().Last("enter_view")["view"], Json("Lobby"));
}

}  // namespace
}  // namespace kivra
