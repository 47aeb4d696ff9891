#include "app/stand_in_views/test_ad_views.h"

#include "app/stand_in_views/test_ad_art.h"
#include "engine/render/canvas.h"
#include "support/engine_test.h"
#include "ui/kit/kit.h"

namespace {

class TestAds : public EngineTest {
 protected:
  static std::string ProductOf(const Node& card) { return card.FindDeep("Heading")->Get<Text>()->GetText(); }

  std::shared_ptr<app::TestAdViews> views = std::make_shared<app::TestAdViews>();
};

// A holder keeps the product it was filled with. When it comes back on screen beside a card that shows that product,
// it shows another one, so that two cards on screen never look like one drawn twice.
TEST_F(TestAds, AHolderBackOnScreenBesideACardOfItsProductShowsAnother) {
  Node& canvas = Canvas::Create(Scene::Root(), "Canvas", {SortingLayer::Views});
  std::vector<Ref<Node>> holders;
  // Enough holders, each filled and then hidden, to take the products round once.
  for (int i = 0; i < app::kTestProductCount; ++i) {
    Node& holder = kit::AddNode(canvas, "Holder", {{0, 300.f * static_cast<float>(i)}, {1000, 124}});
    views->FillHolder(holder);
    holders.push_back(holder);
    holder.SetActive(false);
  }
  views->ShowNative(0, {.area = {{0, 0}, {1000, 124}}});
  const Node& native = *Scene::Find("NativeAd");
  Frames();
  for (const Ref<Node>& holder : holders) {
    holder->SetActive(true);
    Frames();
    EXPECT_NE(ProductOf(*holder), ProductOf(native));
    holder->SetActive(false);
  }
}

}  // namespace
