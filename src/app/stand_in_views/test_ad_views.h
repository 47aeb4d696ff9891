#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "local/ads/ad_views.h"

namespace app {

struct TestProduct;

/// Draws the test advertisements above everything else, in every scene. The game sees no tap on them. No two cards on
/// screen at once show the same product, so that two cards side by side never look like one drawn twice.
class TestAdViews final : public local::AdViews, public std::enable_shared_from_this<TestAdViews> {
 public:
  void ShowFullScreen(bool rewarded, Callback<bool> onClosed) override;
  void ShowBanner() override;
  void HideBanner() override;
  float BannerHeight() const override;
  void ShowNative(int size, const NativeBox& box) override;
  void HideNative(int size) override;
  void FillHolder(Node& holder) override;
  /// Draws a holder's card again when it comes back on screen beside a card that shows its product.
  void OnCardShown(Node& card);

 private:
  /// A new node over `area` of the screen, in front of those of a lower order.
  Node& AddOverlay(std::string name, Rect area, int order);
  const TestProduct& NextProduct();
  /// The next product that no card on screen but `card` shows, and if it can be, that the banner does not show either.
  const TestProduct& NextProductBeside(const Node* card);
  /// Draws `card` with a product of its own among those on screen.
  void FillCard(Node& card, Color textColor = {}, Color accent = {});
  Ref<Node> canvas;
  Ref<Node> banner;
  std::map<int, Ref<Node>> nativeBoxes;
  std::vector<Ref<Node>> cards;
  int productsShown = 0;
};

}  // namespace app
