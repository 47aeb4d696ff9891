/*
 * Assembles the rounds mode under a given node. BuildRoundsScene makes the GameManager first, then
 * hands it to one builder after another, which add nodes and store references to them in its
 * fields. The camera and the welcome view must already be in the set, because they are looked up
 * here and not made. Some builders read what earlier ones stored, so the order of the calls
 * matters. The stage grows under a Studio node that starts inactive, while the manager sits beside
 * it on a node of its own.
 */
#include "game/rounds/scene/rounds_scene.h"

#include "ads/widgets/immersive_ad.h"
#include "engine/render/mask.h"
#include "engine/widgets/layout_groups.h"
#include "game/rounds/panels/tint_follower.h"
#include "game/rounds/questions/question_loader.h"
#include "game/rounds/results/round_result.h"
#include "game/rounds/rules.h"
#include "game/rounds/scene/screens.h"
#include "game/rounds/scene/stage_builder.h"
#include "game/shell/camera_shake.h"
#include "game/shell/find_camera.h"
#include "game/shell/menu/menu_labels.h"
#include "game/shell/menu/welcome_view.h"

namespace rounds_scene {
namespace {

using kit::AddImage;
using kit::AddNode;

constexpr Sorting kBackdropSorting{SortingLayer::Background};
constexpr Sorting kHudSorting{SortingLayer::World, 20};
constexpr Sorting kTransitionSorting{SortingLayer::Effects, 10};
constexpr int kPooledBalls = 7;
constexpr int kMostQuestions = 5;
// Shared by the total, the question steps and the settings button, so that they stand in one line.
constexpr float kHudY = 888;

// The fetch runs from OnCreate and not from the builder. It needs an ImmersiveAd on the same node,
// since the result of Get is used at once.
class FetchWhenFirstShown final : public Component {
 public:
  void OnCreate() override { node->Get<kivra::ads::ImmersiveAd>()->FetchAd(); }
};

Node& AddCanvas(Node& parent, std::string name, Sorting sorting) {
  Node& canvas = Canvas::Create(parent, std::move(name), sorting);
  canvas.Add<FindCamera>().cameraName = kRoundsCamera;
  return canvas;
}

void AddSlotLooks(RoundsStage& stage) {
  for (int slot = 0; slot < GameDefine::kSlotCount; ++slot) {
    stage.round1MoneySprite[slot] = SlotFace(1, slot);
    stage.round2MoneySprite[slot] = SlotFace(2, slot);
    stage.round3MoneySprite[slot] = SlotFace(3, slot);
  }
  stage.round1Special = stage.round2Special = Art("slot_top");
  stage.statusGreenMask = Art("status_green");
  stage.statusRedMask = Art("status_red");

  // Reads stage.slots, so the board must be built by now. The 352 by 112 box is turned by 90
  // degrees, which makes it 112 wide and 352 tall before scaling.
  Text& million = kit::AddHeading(*stage.slots[RoundRules::kMillionSlot]->node, "MILLION", {{0, 14}, {352, 112}}, 80);
  million.wrap = false;
  million.node->SetRotation(90).SetScale(RoundsStage::kMillionScale).SetActive(false);
  stage.txtMillion = million;
}

void AddPlayArea(Node& pixels, GameManager& manager) {
  AddBoardFrame(pixels).SetPosition(kBoardCentre);
  AddBoardLights(pixels, manager);

  Node& play = pixels.AddChild("Play");
  manager.colliderHandler = play;
  // Assigns the BoardParts portion of the manager and leaves its other fields alone. AddSlotLooks
  // needs the slots, so it has to follow.
  static_cast<BoardParts&>(manager) = AddBoard(AddNode(play, "Board", {kBoardCentre}), 1, kPooledBalls);
  AddSlotLooks(manager);
  AddHostDesk(play, manager);
  AddQuestionScreen(play, manager);
  AddAnswerSets(play, manager);
  AddQuestionCard(play, manager);
  AddBonusOffer(play, manager);
  AddHoleChoice(play, manager);
  AddDeal(play, manager);
  // Reads fields that the panel builders above fill in, and dereferences the track itself, so this
  // can't move further up.
  manager.roundTrack->rivals = {manager.answerSets.front().answerGroup, manager.bonusBall,
                                manager.pnlChooseHoleDialog->Parent(), manager.dealGroup};
  AddDropCutScene(play, manager);
  AddBalance(play, manager);
  AddEffects(play, manager);

  manager.ingameImmersiveAds = AddImmersiveAd(play);
  manager.answerImmersiveAds = AddImmersiveAd(play);
  manager.lockCellRate = kit::AddQuiet(play, "", {kPinFieldCentre, {900, 50}});
  manager.lockCellRate->node->SetActive(false);
}

void AddSteps(Node& canvas, RoundsStage& stage) {
  constexpr Vec2 kStepSize{68};
  Node& row = AddNode(canvas, "Steps", {{168, kHudY}, {400, kStepSize.y}});
  // Five steps of 68 with gaps of 12 take 388 of the row's 400. A sixth would need 468, so widen
  // the row if kMostQuestions grows.
  row.Add<RowLayout>(12.f);
  for (int i = 0; i < kMostQuestions; ++i) {
    Text& step = kit::AddHeading(row, std::to_string(i + 1), {{}, kStepSize}, 40);
    AddImage(*step.node, "Ring", kit::Art("ring"), {{}, kStepSize}).node->Add<TintFollower>(step);
    stage.txtQuestionStep.emplace_back(step);
  }
}

void AddHud(Node& canvas, GameManager& manager) {
  manager.canvasIngame = canvas;
  manager.txtTotal = kit::AddCounter(canvas, "Total", kit::Art("icon_coin"), {{-290, kHudY}, {460, 100}});
  AddSteps(canvas, manager);
  Button& settings = kit::AddRoundButton(canvas, "GameSettings", kit::Art("glyph_gear"), {{462, kHudY}, Vec2(108)});
  settings.onClick.Connect(&manager, &GameManager::ShowSettingDialog);
  manager.btnSetting = settings.node;

  manager.bigBannerImage = kit::AddIcon(canvas, "Promotion", {}, kSmallNativePlace);
  manager.bigBannerAds = manager.bigBannerImage->node->SetActive(false);
  kit::MakeButton(*manager.bigBannerAds).onClick.Connect(&manager, &GameManager::OnIGPBannerClick);
}

void FindWelcomeParts(Node& set, RoundsStage& stage) {
  // Inactive nodes are searched too, so the view may be hidden while the scene is built. The view
  // and both widgets must exist, as the results are dereferenced.
  Node& view = *set.GetInChildren<WelcomeView>(Inactive::Include)->node;
  stage.logo = view.FindDeep("Logo");
  stage.uiMatchPlayed = view.GetInChildren<UIMatchPlayed>(Inactive::Include)->node;
  stage.moneyCountMenu = view.GetInChildren<UIMoneyMenu>(Inactive::Include)->node;
  AddWelcomeLights(view, stage);
}

}  // namespace

Shutter& AddShutter(Node& parent, std::string name, kit::Place place, float fullOpening, Vec2 from) {
  // The node sits at the edge or point it opens from and starts with no height, so the mask hides
  // everything. Opened from the top, a place 616 high puts the node 308 above its centre. The
  // content is moved back by the same 308, so children laid out round its origin still land on the
  // whole of `place`.
  const Vec2 toOrigin = (from - Anchor::kCentre) * place.size;
  Node& node = AddNode(parent, std::move(name), {place.position + toOrigin, {place.size.x, 0}}).SetPivot(from);
  node.Add<Mask>();
  AddNode(node, "Content", {-toOrigin, place.size, from});
  Shutter& shutter = node.Add<Shutter>();
  // Height gained per unit of opening, so that an opening of `fullOpening` gives the full height.
  // `fullOpening` must not be zero.
  shutter.step = place.size.y / fullOpening;
  return shutter;
}

Node& AddImmersiveAd(Node& parent, kit::Place place) {
  Node& node = AddNode(parent, "ImmersiveAd", place).SetActive(false);
  node.Add<kivra::ads::ImmersiveAd>();
  // Added after the ImmersiveAd, which its OnCreate looks up on this node.
  node.Add<FetchWhenFirstShown>();
  return node;
}

}  // namespace rounds_scene

void BuildRoundsScene(Node& set) {
  using namespace rounds_scene;
  Node& root = set.AddChild("GameManager");
  GameManager& manager = root.Add<GameManager>();
  manager.questionLoader = root.Add<QuestionLoader>();
  manager.cameraShake = set.Find(kRoundsCamera)->Get<CameraShake>();
  FindWelcomeParts(set, manager);

  Node& studio = set.AddChild("Studio").SetActive(false);
  manager.studio = studio;
  kit::AddStage(AddCanvas(studio, "Backdrop", kBackdropSorting));
  AddPlayArea(kit::AddPixelSpace(studio, "Stage", kPixelsPerUnit), manager);
  AddHud(AddCanvas(studio, "Hud", kHudSorting), manager);
  AddRoundTransition(AddCanvas(studio, "Between", kTransitionSorting), manager);

  // Goes under the set and not under Studio, so that it doesn't depend on Studio being active.
  manager.roundResult = AddRoundResult(set);
  AddTutorials(set);
  RegisterMoneyDialogs();
  RegisterSettingDialogs();
}
