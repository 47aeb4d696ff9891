/*
 * Holds the invented products and draws them in three layouts: a poster, a banner strip and a box
 * that adapts to its size. Callers choose a product with TestProductAt and pass it to a builder,
 * which adds its nodes under the given root and keeps no state.
 */
#include "app/stand_in_views/test_ad_art.h"

#include "ui/kit/effects.h"

namespace app {
namespace {

using namespace kit;

constexpr const char* kNotice = "Test advertisement";

constexpr TestProduct kProducts[] = {
    {"Fizzlequince", "The soda that tickles back.", "art/ads/soda", kGold},
    {"Moonmoth Tea", "One cup, then good night.", "art/ads/tea", kBlue},
    {"Puddlewhim", "Umbrellas that hope for rain.", "art/ads/umbrella", kViolet},
};
// The search for a free product in TestAdViews tries kTestProductCount numbers, so a product added
// to the table needs the constant in the header raised too.
static_assert(std::size(kProducts) == kTestProductCount);

}  // namespace

// The remainder wraps the number round the table: 2 gives the last product, 3 the first again and
// 4 the second.
const TestProduct& TestProductAt(int number) { return kProducts[number % std::size(kProducts)]; }

void BuildAdPoster(Node& root, const TestProduct& product) {
  constexpr Vec2 kPictureAt{0, 130};
  Node& panel = AddPanel(root, "Panel", {{}, root.Size()});
  AddGlow(panel, kPictureAt, 880, product.light.WithAlpha(0.55f));
  AddRays(panel, kPictureAt, 820, product.light.WithAlpha(0.35f));
  Bob(*AddIcon(panel, "Picture", Sprite(product.picture), {kPictureAt, Vec2(560)}).node, 18);
  AddQuiet(panel, kNotice, {{0, -72}, {800, 56}, Anchor::kTop}, 40);
  AddTitle(panel, product.name, {{0, 270}, {820, 130}, Anchor::kBottom}, 112);
  AddBody(panel, product.slogan, {{0, 150}, {820, 70}, Anchor::kBottom}, 48);
}

void BuildAdBanner(Node& root, const TestProduct& product) {
  root.Add<Image>(Sprite(), kWell).raycastTarget = true;
  AddImage(root, "Edge", Sprite(), {{0, -1}, {root.Size().x, 2}, Anchor::kTop}, kRim.WithAlpha(0.3f));
  Node& content = AddNode(root, "Content", {{}, root.Size()});
  content.alpha = 0.7f;
  AddIcon(content, "Picture", Sprite(product.picture), {{80, 0}, Vec2(80), Anchor::kLeft});
  AlignLeft(AddHeading(content, product.name, {{370, 0}, {460, 60}, Anchor::kLeft}, 40)).color = kIce;
  AlignRight(AddQuiet(content, kNotice, {{-240, 0}, {400, 50}, Anchor::kRight}, 30));
}

void BuildAdBox(Node& root, const TestProduct& product, Color textColor, Color accent) {
  constexpr float kMargin = 24;
  constexpr float kHeightForSlogan = 220;
  const Vec2 size = root.Size();
  // The height limits the picture in a low, wide box and the width in a narrow one. For 1000 by
  // 300 it is min(276, 320) = 276.
  const float picture = std::min(size.y - kMargin, size.x * 0.32f);
  const Vec2 pictureAt{(picture - size.x) / 2 + kMargin, 0};
  // Three margins are taken off: left of the picture, between picture and text, and right of the
  // text. With a width of 1000 and a picture of 276, the text gets 652.
  const float textWidth = size.x - picture - 3 * kMargin;
  // Places a row by its centre, measured from the right edge, so that it ends one margin before
  // that edge.
  const auto line = [&](float y, float height) {
    return Place{{-kMargin - textWidth / 2, y}, {textWidth, height}, Anchor::kRight};
  };

  Node& well = AddWell(root, "Well", {{}, size});
  well.Get<Image>()->raycastTarget = true;
  AddGlow(well, pictureAt, picture + kMargin, accent.WithAlpha(0.4f));
  AddIcon(well, "Picture", Sprite(product.picture), {pictureAt, Vec2(picture)});

  // From a height of 220 there are three rows, at 62, -2 and -64; below it the slogan is dropped
  // and two smaller rows sit at 22 and -26.
  const bool high = size.y >= kHeightForSlogan;
  AlignLeft(AddHeading(well, product.name, line(high ? 62 : 22, 70), high ? 58 : 44)).color = textColor;
  if (high) AlignLeft(AddBody(well, product.slogan, line(-2, 56), 36)).color = textColor;
  AlignLeft(AddQuiet(well, kNotice, line(high ? -64 : -26, 40), 30));
}

}  // namespace app
