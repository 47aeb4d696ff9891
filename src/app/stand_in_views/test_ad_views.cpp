/*
 * Creates, replaces and removes the test ads, which hang on a shared persistent canvas or inside a
 * holder that the game supplies. Cards and banners carry a ShownProduct, from which the choice of
 * the next product learns what is on screen. A holder's card also reports back when it is enabled,
 * so that it can be redrawn if its product has meanwhile appeared elsewhere. Full-screen ads run
 * their own countdown and report through a callback whether they were watched.
 */
#include "app/stand_in_views/test_ad_views.h"

#include <algorithm>

#include "app/stand_in_views/test_ad_art.h"
#include "engine/input/input_shield.h"
#include "engine/render/screen.h"
#include "engine/widgets/progress_bar.h"
#include "ui/kit/kit.h"

namespace app {
namespace {

using namespace kit;

/// Within the system layer. A purchase sheet covers the inline ads, and a full-screen ad covers everything.
constexpr int kInlineOrder = -10;
constexpr int kFullScreenOrder = 100;
// This name finds the card to replace in a holder, and it also tells FillCard that a card sits in
// a holder. Overlays must not use it.
constexpr const char* kHolderChild = "TestAd";

/// Counts down while "AdSkip" is on offer, then offers "AdClose" in its place. It runs while game time stands still.
class FullScreenAd final : public Component {
 public:
  FullScreenAd(bool rewarded, Callback<bool> onClosed) : rewarded(rewarded), onClosed(std::move(onClosed)) {}

  // Builds both states at once: the waiting part with the skip button, and the close button, which
  // stays inactive until the countdown ends.
  void OnCreate() override {
    waiting = AddNode(*node, "Waiting", {{}, node->Size()});
    AddButton(*waiting, "AdSkip", {"SKIP", Tone::Dark, rewarded ? "No reward" : ""},
              {{-220, -130}, {280, 130}, Anchor::kTopRight})
        .onClick.Connect(this, [this] { Close(false); });
    countDown = AddHeading(*waiting, "", {{0, -660}, {700, 70}});
    progress = AddProgressBar(*waiting, "Progress", {{0, -740}, {640, 44}});

    Button& closeButton =
        AddButton(*node, "AdClose", {rewarded ? "COLLECT REWARD" : "CONTINUE"}, {{0, -700}, {680, 160}});
    closeButton.onClick.Connect(this, [this] { Close(true); });
    close = closeButton.node->SetActive(false);
    CountDown();
  }

 private:
  static constexpr float kSeconds = 3;

  Routine CountDown() {
    // With 1.2 seconds left the text says 2 and the bar stands at 1 - 1.2 / 3 = 0.6. Unscaled time
    // keeps it moving while the game is paused.
    for (float left = kSeconds; left > 0; left -= Time::UnscaledDelta()) {
      countDown->SetText(Format(rewarded ? "Reward in {}" : "Continue in {}", std::ceil(left)));
      progress->SetProgress(1 - left / kSeconds);
      co_await NextFrame();
    }
    waiting->SetActive(false);
    close->SetActive(true);
  }

  // Skipping passes false and the close button passes true, so a reward depends on the countdown
  // having run out.
  void Close(bool watched) {
    node->Destroy();
    onClosed(watched);
  }

  bool rewarded;
  Callback<bool> onClosed;
  Ref<Node> waiting;
  Ref<Text> countDown;
  Ref<ProgressBar> progress;
  Ref<Node> close;
};

void Remove(const Ref<Node>& node) {
  if (node) node->Destroy();
}

/// What a test advertisement shows. A card in a holder tells the views when it comes on screen again.
class ShownProduct final : public Component {
 public:
  ShownProduct(const TestProduct& product, std::weak_ptr<TestAdViews> views = {})
      : product(&product), views(std::move(views)) {}

  void OnEnable() override {
    if (const auto shown = views.lock()) shown->OnCardShown(*node);
  }

  const TestProduct* product;

 private:
  std::weak_ptr<TestAdViews> views;
};

// Null for a node that is gone, being destroyed, inactive or without a ShownProduct. Such a node
// blocks no product, so a hidden card's product may be given to another card.
const TestProduct* ProductOnScreen(const Ref<Node>& advertisement) {
  if (!advertisement || advertisement->IsBeingDestroyed() || !advertisement->IsActiveInHierarchy()) return nullptr;
  const Ref<ShownProduct> shown = advertisement->Get<ShownProduct>();
  return shown ? shown->product : nullptr;
}

}  // namespace

void TestAdViews::ShowFullScreen(bool rewarded, Callback<bool> onClosed) {
  Node& root = AddOverlay("FullScreenAd", {{}, Screen::Size()}, kFullScreenOrder);
  root.Add<InputShield>(InputShield::Keys::Block);
  AddStage(root).raycastTarget = true;
  BuildAdPoster(AddNode(root, "Poster", {{0, 70}, {920, 1240}}), NextProduct());
  root.Add<FullScreenAd>(rewarded, std::move(onClosed));
}

void TestAdViews::ShowBanner() {
  HideBanner();
  banner = AddOverlay("BannerAd", {{}, {Screen::Size().x, kBannerHeight}}, kInlineOrder);
  // Null leaves out no card, so the products of all visible cards count as taken. The new banner
  // has no ShownProduct yet and takes none itself.
  const TestProduct& product = NextProductBeside(nullptr);
  banner->Add<ShownProduct>(product);
  BuildAdBanner(*banner, product);
}

void TestAdViews::HideBanner() { Remove(banner); }

float TestAdViews::BannerHeight() const { return kBannerHeight; }

void TestAdViews::ShowNative(int size, const NativeBox& box) {
  HideNative(size);
  nativeBoxes[size] = AddOverlay("NativeAd", box.area, kInlineOrder);
  FillCard(*nativeBoxes[size], box.textColor, box.actionColor);
}

// An unknown size makes an empty entry in the map, which Remove ignores.
void TestAdViews::HideNative(int size) { Remove(nativeBoxes[size]); }

void TestAdViews::FillHolder(Node& holder) {
  Remove(holder.Find(kHolderChild));
  FillCard(holder.AddChild(kHolderChild).Stretch());
}

void TestAdViews::OnCardShown(Node& card) {
  const TestProduct* product = ProductOnScreen(card);
  const auto sameProduct = [&](const Ref<Node>& other) {
    return other.Get() != &card && ProductOnScreen(other) == product;
  };
  // The redrawn card gets the default colours, the same that FillHolder gave it.
  if (product && std::ranges::any_of(cards, sameProduct)) FillCard(card);
}

void TestAdViews::FillCard(Node& card, Color textColor, Color accent) {
  // Drops dead entries and this card's own, so that the push_back at the end leaves it listed
  // once.
  std::erase_if(cards, [&](const Ref<Node>& other) { return !other || other.Get() == &card; });
  const TestProduct& product = NextProductBeside(&card);
  // A card that is drawn again keeps its ShownProduct and loses just its children; the component
  // is then pointed at the new product.
  if (const Ref<ShownProduct> shown = card.Get<ShownProduct>()) {
    for (const Ref<Node>& part : card.Children()) part->Destroy();
    shown->product = &product;
  } else {
    const bool inHolder = card.name == kHolderChild;
    // Native overlays get an empty pointer, so enabling them redraws nothing. The weak pointer of
    // a holder's card needs this object to be owned by a shared_ptr, and does not keep it alive.
    card.Add<ShownProduct>(product, inHolder ? weak_from_this() : std::weak_ptr<TestAdViews>());
  }
  BuildAdBox(card, product, textColor, accent);
  cards.push_back(card);
}

Node& TestAdViews::AddOverlay(std::string name, Rect area, int order) {
  // The canvas is made on first use and outlives scene changes, as it hangs on the persistent
  // scene.
  if (!canvas) {
    canvas = Canvas::Create(Scene::Persistent(), "TestAds", {SortingLayer::System});
    canvas->Add<InputShield>();
  }
  Node& overlay = AddNode(*canvas, std::move(name), {area.Centre(), area.size, Anchor::kBottomLeft});
  overlay.sorting = {SortingLayer::System, order};
  return overlay;
}

const TestProduct& TestAdViews::NextProduct() { return TestProductAt(productsShown++); }

const TestProduct& TestAdViews::NextProductBeside(const Node* card) {
  std::vector<const TestProduct*> taken;
  // Hidden cards add null entries, which match no product.
  for (const Ref<Node>& other : cards)
    if (other.Get() != card) taken.push_back(ProductOnScreen(other));
  const auto free = [&](const TestProduct& product) { return std::ranges::find(taken, &product) == taken.end(); };
  const auto firstFree = [&]() -> const TestProduct* {
    for (int ahead = 0; ahead < kTestProductCount; ++ahead) {
      const TestProduct& product = TestProductAt(productsShown + ahead);
      if (free(product)) {
        // Skipped products are counted as shown too. If the count is 4 and product 4 % 3 = 1 is
        // taken, the search settles on 5 % 3 = 2 and the count becomes 6.
        productsShown += ahead + 1;
        return &product;
      }
    }
    return nullptr;
  };
  // The banner's product goes in last so that pop_back removes exactly that one. The second search
  // may then repeat the banner, but still no card; if that fails too, the plain next product is
  // used.
  taken.push_back(ProductOnScreen(banner));
  const TestProduct* product = firstFree();
  taken.pop_back();
  if (!product) product = firstFree();
  return product ? *product : NextProduct();
}

}  // namespace app
