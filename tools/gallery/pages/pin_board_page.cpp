/*
 * A small physics game: a tapped hole drops a ball, pins scatter it, and the slot it falls into
 * pays a prize. PinBoard makes the balls and keeps the total, while each Slot destroys the ball
 * that enters it and reports its prize to the board. The table of prizes sets the number of slots,
 * the width of the board and the pins in a row, so the geometry follows from it. Build must set
 * the total's label before a ball can land, since Win writes to it.
 */
#include "engine/physics/physics.h"
#include "engine/render/trail.h"
#include "gallery/gallery.h"
#include "ui/kit/effects.h"

namespace gallery {
namespace {

using namespace kit;

constexpr std::array kPrizes{100, 5'000, 500, 10'000, 25'000, 10'000, 500, 5'000, 100};
constexpr int kHoles = 7;
constexpr int kPinRows = 11;
constexpr float kPitch = 106;
// Nine prizes at a pitch of 106 give 954, which fits into the well's width of 1,000.
constexpr float kWidth = kPitch * kPrizes.size();
constexpr float kHoleHeight = 585;
constexpr float kBallRadius = 22;
constexpr float kDropJitter = 8;

/// Drops balls and totals what they win.
class PinBoard final : public Component {
 public:
  Ref<Text> totalLabel;

  void Drop(float x) {
    // A ball dropped dead centre balances on the first pin for ever.
    const Vec2 position{x + Random::Range(-kDropJitter, kDropJitter), kHoleHeight};
    node->Build("Ball", [&](Node& ball) {
      ball.SetPosition(position).Add<Trail>().width = kBallRadius * 1.8f;
      AddBall(ball, {}, kBallRadius * 2, BallColor::White);
      ball.Add<CircleCollider>(kBallRadius).bounciness = 0.45f;
      ball.Add<RigidBody>().turnsNode = false;
    });
  }

  void Win(int prize) {
    const auto show = [this](float amount) { totalLabel->SetText(std::to_string(RoundToInt(amount))); };
    counting.Kill();
    // Starts from the total before this win, so it must come before the addition. With 500 and a
    // prize of 100 it counts to 600. If 5,000 follows midway, the old count is killed and the new
    // one runs from 600 to 5,600, so no prize is lost.
    counting = Tween::Value(this, total, total + prize, 0.6f, show);
    total += prize;
  }

 private:
  int total = 0;
  Tween counting;
};

// The trigger at the foot of the board for one prize. All its references must be set before a ball
// arrives, as they are used without a check.
class Slot final : public Component {
 public:
  Ref<PinBoard> board;
  Ref<ParticleEmitter> burst;
  Ref<Node> face;
  int prize = 0;

  void OnTriggerEnter(Collider& ball) override {
    ball.node->Destroy();
    burst->Play();
    // Finishing a running punch puts the face back at rest. Otherwise a second ball soon after the
    // first would start its punch from a shifted position.
    Tween::KillAll(face, /*complete=*/true);
    Tween::PunchPosition(face, {0, -16}, 0.4f);
    board->Win(prize);
  }
};

void AddPins(Node& board) {
  for (int row = 0; row < kPinRows; ++row) {
    // Every other row has a pin in each wall, which turns balls back from it.
    const int count = kPrizes.size() + (row % 2 == 0);
    for (int i = 0; i < count; ++i) {
      const bool outermost = i == 0 || i == count - 1;
      if (outermost && row % 2 == 1) continue;
      const Place place{{(i - (count - 1) / 2.f) * kPitch, 470 - row * 86}, Vec2(18)};
      AddImage(board, "Pin", Art("pin"), place).node->Add<CircleCollider>(9).friction = 0;
    }
  }
  // Each wall is 100 wide and centred 50 beyond the edge, so its inner face lies exactly at half
  // of kWidth.
  for (const float side : {-1.f, 1.f})
    AddNode(board, "Wall", {{side * (kWidth / 2 + 50), 0}}).Add<BoxCollider>(Vec2(100, 2000));
}

void AddSlot(PinBoard& board, int index) {
  const int prize = kPrizes[index];
  // Taken from the table, so the gold slot follows the highest prize if the numbers change.
  const bool jackpot = prize == *std::max_element(kPrizes.begin(), kPrizes.end());
  const char* art = jackpot ? "button_gold" : prize >= 5'000 ? "button_violet" : "button_dark";
  // Slots are centred between the pins of an even row: index 0 is at -424, index 4 at 0 and index
  // 8 at 424.
  Node& node = AddNode(*board.node, "Slot", {{(index + 0.5f) * kPitch - kWidth / 2, -555}});
  Image& face = AddImage(node, "Face", Art(art), {{}, {kPitch - 8, 220}});
  face.sliceScale = 0.45f;
  Text& label =
      AddHeading(*face.node, prize >= 1000 ? Format("${}K", prize / 1000) : Format("${}", prize), {{}, {190, 70}});
  label.node->SetRotation(90);
  label.color = jackpot ? kGoldShadow : kIce;

  node.Add<BoxCollider>(Vec2(kPitch, 180)).isTrigger = true;
  Slot& slot = node.Add<Slot>();
  slot.board = board;
  slot.burst = AddBurst(node, {0, 110}, 130);
  slot.face = face.node;
  slot.prize = prize;
}

void Build(Node& body) {
  AddQuiet(body, "Tap a hole to drop a ball", {{250, 745}, {500, 60}}, 38);
  PinBoard& board = AddWell(body, "Board", {{0, -45}, {1000, 1380}}).Add<PinBoard>();
  board.totalLabel = AddCounter(body, "Total", Art("icon_coin"), {{-290, 745}, {420, 104}});
  for (int i = 0; i < kHoles; ++i) {
    // Integer division makes hole 3, counted from zero, the middle one at x = 0. The spacing is
    // the smallest touch target, so neighbouring holes stay easy to hit.
    const float x = (i - kHoles / 2) * kSmallestTouchTarget;
    Node& hole =
        *AddImage(*board.node, Format("Hole{}", i + 1), Art("button_round"), {{x, kHoleHeight}, Vec2(92)}).node;
    AddHeading(hole, std::to_string(i + 1), {{}, Vec2(70)}, 46).color = kQuiet;
    MakeButton(hole).onClick.Connect(board, [&board, x] { board.Drop(x); });
  }
  AddPins(*board.node);
  for (int i = 0; i < std::ssize(kPrizes); ++i) AddSlot(board, i);
}

void Play(const Tour& tour) {
  for (const char* hole : {"Hole2", "Hole6", "Hole4", "Hole3"}) {
    tour.TapButton(hole);
    tour.StepSeconds(0.7);
  }
  tour.Shoot("drop");
  // On this page only balls have a RigidBody and a slot destroys each one, so none left means that
  // all have landed.
  if (!tour.StepUntil([] { return !Scene::FindComponent<RigidBody>(); }, 30)) throw DriverError("A ball never landed");
}

const Entry kPage({"pin-board", "A pin board", Build, Play});

}  // namespace
}  // namespace gallery
