/*
 * Handles a money slot: its label, the balls it takes and its reaction to them. Balls come in
 * through the trigger or from the board's rescue, and both ways meet in `Receive`, which counts a
 * ball once. It then shows the marker, plays the matching effects and clears away balls when too
 * many lie in the slot.
 */
#include "boardmode/board/money_board.h"

#include "boardmode/sound/sound_manager.h"
#include "core/extensions/list_ext.h"
#include "engine/physics/collider.h"
#include "ui/kit/palette.h"

namespace Brevano {
namespace {

constexpr int kRoomForBalls = 3;
constexpr float kVanishStagger = 0.1f;
constexpr float kMarkerSeconds = 0.2f;
constexpr float kGaspDelay = 0.5f;

/// By colour rank.
constexpr std::array kWinSounds{"Sub_Little_Money_1", "Sub_Little_Money_2_That_is_Right", "Sub_Little_Money_3",
                                "Sub_Little_Money_4", "Sub_Little_Money_5"};

/// With one decimal unless that is 0. Halves round up.
std::string InUnits(std::int64_t number, int unit, const char* suffix) {
  // Adding half a unit before the division rounds to the nearest tenth. 1,250 in thousands gives
  // (12,500 + 500) / 1,000 = 13, shown as 1.3K, and 2,000 gives 20, shown as 2K. The 64-bit type
  // leaves room for the factor of ten.
  const std::int64_t tenths = (number * 10 + unit / 2) / unit;
  return tenths % 10 == 0 ? Format("{}{}", tenths / 10, suffix) : Format("{}.{}{}", tenths / 10, tenths % 10, suffix);
}

}  // namespace

std::string MoneyBoard::FormatNumber(int number) {
  // Must stay ordered from largest to smallest, since the first unit that fits is taken. Numbers
  // below 1,000 are written in full.
  constexpr std::array kUnits{std::pair{1'000'000'000, "B"}, std::pair{1'000'000, "MIL"}, std::pair{1'000, "K"}};
  for (const auto& [unit, suffix] : kUnits) {
    if (number >= unit) return InUnits(number, unit, suffix);
  }
  return std::to_string(number);
}

void MoneyBoard::Setup(const RoundMoneyConfig& entry) {
  ResetState();
  roundMoneyConfig = entry;
  moneyColorSprite->sprite = gameConfigSO->GetMoneyColorConfig(entry.colorRank).colorSprite;
  moneyText->SetText(FormatNumber(entry.money));
  moneyText->color = entry.colorRank == ColorRankEnum::SPECIAL_4 ? kit::kGoldShadow : Color::White();
}

void MoneyBoard::ResetState() {
  // A marker that is still rising would undo the flattening on the next line.
  markerRise.Kill();
  moneyCorrectSprite->node->SetScale({1, 0});
  // Only forgets the balls; giving them back to the pool is left to the board.
  ballReacheds.clear();
}

void MoneyBoard::OnTriggerEnter(Collider& other) {
  if (other.node->tag == Ball::kTag) Receive(*other.node->Get<Ball>());
}

void MoneyBoard::Receive(Ball& ball) {
  if (ball.HasScored()) return;
  // Marked before the event is raised, so listeners already see the ball as scored.
  ball.MarkScored();
  ballReacheds.emplace_back(ball);
  gameEventSO->OnBallReached.Raise(ball, *this);

  PlaySfx("BallReachBottom");
  moneyCorrectSprite->sprite = ball.CorrectBall() ? correctSprite : incorrectSprite;
  markerRise.Kill();
  markerRise = Tween::ScaleY(moneyCorrectSprite->node, 1, kMarkerSeconds);
  ball.CorrectBall() ? Celebrate() : Lament();
  MakeRoom();
}

void MoneyBoard::Celebrate() {
  (IsHighMoney() ? moneyHighParticle : moneyParticle)->Play();
  // The rank is the index into the sounds, and `at` throws for a rank that has none.
  PlaySfx(kWinSounds.at(static_cast<int>(ColorRank())));
  if (ColorRank() == ColorRankEnum::SPECIAL_4) PlaySfx("oh_my_god_man");
}

void MoneyBoard::Lament() const {
  PlaySfx("answerWrong");
  PlaySfx("Ball_appear");
  if (ColorRank() != ColorRankEnum::NORMAL) SoundManager::Ins()->PlayOneShot("Oh_wow", kGaspDelay);
}

void MoneyBoard::MakeRoom() {
  // Three balls may stay; the fourth starts the clearing.
  if (std::ssize(ballReacheds) <= kRoomForBalls) return;
  const int count = Random::Range(1, kRoomForBalls + 1);
  // The first ball leaves at once and each further one 0.1 s later.
  for (int i = 0; i < count; ++i) ListExt::Shift(ballReacheds)->Vanish(i * kVanishStagger);
}

}  // namespace Brevano
