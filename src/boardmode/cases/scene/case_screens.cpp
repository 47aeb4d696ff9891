/*
 * Assembles the node trees of the two case popups and gives each popup component references to its
 * parts. Both begin with `MakeCasePopup`, which adds the stage, the component and the ad slot
 * before the popup's own children. The welcome, the banners and the golden backdrop start
 * inactive. Their particles and the pop-in are set to play on enable, so activating the node is
 * enough to start them.
 */
#include "boardmode/cases/choose_case_popup.h"
#include "boardmode/cases/first_choose_case_popup.h"
#include "boardmode/cases/scene/case_templates.h"
#include "boardmode/scene/board_look.h"
#include "engine/tween/animator.h"
#include "game/shell/scene/shell_parts.h"
#include "ui/kit/effects.h"

namespace Brevano {
namespace {

constexpr Vec2 kChosenCase{0, 290};
constexpr Vec2 kStartingCase{0, 290};
constexpr float kStartingCaseScale = 1.6f;
constexpr float kBannerY = 770;

template <class T>
T& MakeCasePopup(Node& root) {
  MakeStagePopup(root);
  T& popup = root.Add<T>();
  popup.nativeAdsGO = AddNativeAd(root, "NativeAd");
  return popup;
}

void AddHostTo(CasePopup& popup) { popup.girl = AddHost(*popup.node, {0, -445}, 540); }

void AddPickupTo(CasePopup& popup) { popup.pickup = popup.node->AddChild("Balls").Add<BallPickup>(); }

Node& AddWelcome(Node& root) {
  Node& welcome = kit::AddNode(root, "Welcome", {{0, 140}});
  kit::AddRays(welcome, {}, 1100, kit::kViolet.WithAlpha(0.45f));
  kit::AddHeading(welcome, "WELCOME TO", {{0, 170}, {900, 100}}, 76);
  kit::AddTitle(welcome, "TORVANE", {{0, 10}, {980, 220}}, 184);
  kit::AddBody(welcome, "Open the cases, drop the balls,\nkeep the money", {{0, -190}, {900, 130}}, 48);
  ParticleEmitter& sparks = kit::AddBurst(welcome, {}, 520);
  sparks.playOnEnable = true;
  sparks.size = {30, 70};

  // Holds the node through a `Ref` captured by value, because the motion runs after this function
  // has returned. The scale is reset to 0 on each run, so the banner grows from nothing every
  // time.
  const Motion popIn = [banner = Ref<Node>(welcome)] {
    return Tween::Scale(banner->SetScale(0), 1, 0.5f).Ease(Ease::OutBack);
  };
  welcome.Add<TweenPlayer>().Add("PopIn", popIn).playOnEnable = true;
  return welcome.SetActive(false);
}

// All banners made here stand at the same spot, so two shown together would overlap.
Node& AddBanner(Node& root, std::string name, std::string title, std::string advice) {
  Node& banner = kit::AddNode(root, std::move(name), {{0, kBannerY}, {1000, 200}});
  kit::AddTitle(banner, std::move(title), {{0, 36}, {960, 120}}, 92);
  kit::AddQuiet(banner, std::move(advice), {{0, -56}, {960, 60}}, 40);
  return banner.SetActive(false);
}

Node& AddGoldenBackdrop(Node& root) {
  Node& backdrop = root.AddChild("Golden").Stretch();
  kit::AddImage(backdrop, "Light", CaseArt("golden_stage"), {}).node->Stretch();
  // The rays and the stars centre on the place of the chosen case, so they follow any change to
  // `kChosenCase`.
  kit::AddRays(backdrop, kChosenCase, 1400, kit::kGoldLight.WithAlpha(0.75f));

  auto& stars = kit::AddNode(backdrop, "Stars", {kChosenCase, {1000, 1100}}).Add<ParticleEmitter>();
  stars.sprite = kit::Art("spark");
  stars.playOnEnable = true;
  stars.rate = 22;
  stars.life = {0.9f, 1.8f};
  stars.speed = {30, 110};
  stars.angle = {70, 110};
  stars.size = {22, 60};
  stars.endScale = 0.2f;
  stars.startColor = kit::kGoldLight;
  return backdrop.SetActive(false);
}

}  // namespace

void BuildFirstChooseCasePopup(Node& root) {
  auto& popup = MakeCasePopup<FirstChooseCasePopup>(root);
  AddHostTo(popup);
  popup.welcomeText = AddWelcome(root);
  // At a scale of 1.6 the template's 260 by 194 becomes 416 by 310.4.
  Node& valiCase = root.Build("Case", BuildCase).SetPosition(kStartingCase).SetScale(kStartingCaseScale);
  popup.valiCase = valiCase.Get<UICase>();
  AddPickupTo(popup);
}

void BuildChooseCasePopup(Node& root) {
  auto& popup = MakeCasePopup<ChooseCasePopup>(root);
  popup.goldenContainerImage = AddGoldenBackdrop(root);
  AddHostTo(popup);
  popup.bringCaseOnText =
      AddBanner(root, "BringCaseOn", "BRING ON THE CASES", "Green balls win money, red balls lose it");
  popup.followCaseText = AddBanner(root, "FollowCase", "FOLLOW THE CASES", "Keep your eyes on the one you want");
  popup.chooseCaseText = AddBanner(root, "ChooseCase", "PICK A CASE", "Green balls win money, red balls lose it");

  // Anchored to both sides, so the container's width follows that of the popup instead of being
  // fixed here.
  popup.caseContainer = root.AddChild("Cases").SetAnchors(Anchor::kLeft, Anchor::kRight).SetY(110);
  popup.selectedCaseContainer = root.AddChild("Chosen").Stretch();
  // An empty node that only marks a position, the same one that the golden rays and stars use.
  popup.selectedCasePos = kit::AddNode(root, "ChosenPlace", {kChosenCase});
  AddPickupTo(popup);
  // Comes after the cases and the balls, so that the tutorial's dimmer lies over them.
  AddBoosters(popup);
}

}  // namespace Brevano
