#pragma once

#include <map>
#include <string>

#include "local/ads/ad_views.h"

namespace app {

struct TestProduct;

/// Draws the test advertisements above everything else, in every scene. The game sees no tap on them.
class TestAdViews final : public local::AdViews {
 public:
  void ShowFullScreen(bool rewarded, Callback<bool> onClosed) override;
  void ShowBanner() override;
  void HideBanner() override;
  float BannerHeight() const override;
  void ShowNative(int size, const NativeBox& box) override;
  void HideNative(int size) override;
  void FillHolder(Node& holder) override;

 private:
  /// A new node over `area` of the screen, in front of those of a lower order.
  Node& AddOverlay(std::string name, Rect area, int order);
  const TestProduct& NextProduct();

  Ref<Node> canvas;
  Ref<Node> banner;
  std::map<int, Ref<Node>> nativeBoxes;
  int productsShown = 0;
};

}  // namespace app
