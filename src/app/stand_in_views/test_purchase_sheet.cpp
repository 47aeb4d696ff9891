/*
 * Asks the player to confirm or cancel a test purchase on a sheet that slides up from the bottom
 * edge over a dimmed screen. The product's name and icon come from the package catalogue where it
 * has them, its price and type from the product itself. Either button removes the whole canvas and
 * then passes the answer to the caller's callback.
 */
#include "app/stand_in_views/test_purchase_sheet.h"

#include "definitions/catalogues/iap_package_asset.h"
#include "engine/input/input_shield.h"
#include "ui/kit/effects.h"

namespace app {
namespace {

using namespace kit;

constexpr Vec2 kSheetSize{1000, 720};
// Measured to the sheet's centre: half its height is 360, so its lower edge rests 30 above the
// height kept for the banner.
constexpr float kRestingHeight = kBannerHeight + 30 + kSheetSize.y / 2;
constexpr float kSlideSeconds = 0.25f;

std::string KindOf(sdk::ProductType type) {
  if (type == sdk::ProductType::Subscription) return "Subscription";
  // Any type other than the two named here reads as a one-time purchase.
  return type == sdk::ProductType::NonConsumable ? "Yours to keep" : "One-time purchase";
}

void AddProduct(Node& sheet, const sdk::Product& product) {
  const auto package = kivra::IAPPackageAsset::Require().Find(product.definition.id);
  Node& well = AddWell(sheet, "Product", {{0, 75}, {900, 250}});
  AddGlow(well, {-320, 0}, 250, kGoldLight.WithAlpha(0.3f));
  // The gift stands in both for a product without a package and for a package without an icon; the
  // name falls back to the product's id.
  AddIcon(well, "Icon", package && package->icon ? package->icon : Art("icon_gift"), {{-320, 0}, Vec2(170)});
  AlignLeft(AddHeading(well, package ? package->displayName : product.definition.id, {{0, 32}, {400, 80}}, 56));
  AlignLeft(AddQuiet(well, KindOf(product.definition.type), {{0, -40}, {400, 50}}));
  AlignRight(AddNumber(well, product.metadata.localizedPriceString, {{312, 0}, {200, 90}}, 68));
}

void AddNotice(Node& sheet) {
  AddIcon(sheet, "Shield", Art("glyph_shield"), {{-370, -108}, Vec2(48)}, kQuiet);
  AlignLeft(AddBody(sheet, "Test purchase: no money is charged", {{50, -108}, {750, 60}}, 40));
}

}  // namespace

void TestPurchaseSheet::Ask(const sdk::Product& product, Callback<bool> onAnswer) {
  Node& canvas = Canvas::Create(Scene::Persistent(), "TestPurchase", {SortingLayer::System});
  canvas.Add<InputShield>(InputShield::Keys::Block);
  AddDimmer(canvas);

  // A centre 360 below the bottom edge puts the top of the sheet exactly on that edge, so it
  // starts out of sight.
  Node& sheet = AddPanel(canvas, "Sheet", {{0, -kSheetSize.y / 2}, kSheetSize, Anchor::kBottom});
  AddTitle(sheet, "TEST STORE", {{0, 272}, {800, 90}}, 68);
  AddProduct(sheet, product);
  AddNotice(sheet);

  const auto addAnswer = [&](std::string name, ButtonFace face, float x, bool agrees) {
    AddButton(sheet, std::move(name), std::move(face), {{x, -245}, {435, 140}})
        .onClick.Connect(canvas, [&canvas, onAnswer, agrees] {
          canvas.Destroy();
          onAnswer(agrees);
        });
  };
  addAnswer("PurchaseCancel", {"CANCEL", Tone::Dark}, -232, false);
  addAnswer("PurchaseBuy", {"BUY"}, 232, true);

  const auto slide = [&sheet](float y) { sheet.SetY(y); };
  // Unscaled, so the sheet also arrives while game time stands still.
  Tween::Value(sheet, sheet.Position().y, kRestingHeight, kSlideSeconds, slide).Ease(Ease::OutCubic).Unscaled();
}

}  // namespace app
