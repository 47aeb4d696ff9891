/*
 * Takes balls from the holes through the gate, and locks slots after an answer. `DropBallsAtHole`
 * lists its balls in `saveBallDrop`; `OpenGate` plays the sounds, and after a delay `MoveGate`
 * switches the gate and colours the listed balls that are still active. Balls and effects come
 * from pools used in turn, so a long enough run reuses the oldest entry.
 */
#include "game/rounds/colors.h"
#include "game/rounds/game_manager.h"
#include "game/rounds/rules.h"
#include "game/shell/ads/ui_ads_manager.h"
#include "game/shell/camera_shake.h"

using namespace GameDefine;

namespace {

constexpr float kGateDelay = 0.5f;

/// The pools are rings.
template <class T>
Ref<T> TakeNext(const std::vector<Ref<T>>& pool, int& cursor) {
  // Gives the entry at the cursor and moves the cursor on: in a pool of 5, a cursor at 4 gives
  // entry 4 and becomes 0. The pool must not be empty, as its size is the divisor.
  return pool[std::exchange(cursor, (cursor + 1) % static_cast<int>(pool.size()))];
}

/// Restarts an effect together with those under it.
void Burst(const ParticleEmitter& effect, Color color) {
  for (const Ref<ParticleEmitter>& each : effect.node->GetAllInChildren<ParticleEmitter>()) {
    each->startColor = color;
    each->endColor = color.WithAlpha(0);
    each->Clear();
    each->Play();
  }
}

void BurstAt(const Node& ball, const ParticleEmitter& effect, Color color) {
  effect.node->SetWorldPosition(ball.WorldPosition());
  Burst(effect, color);
}

}  // namespace

// Balls appear one after another. Each takes 0.5 and 0.3 seconds plus a frame, so three at one
// hole need a little over 2.4 seconds.
Routine GameManager::DropBallsAtHole(int index, int number) {
  pickingHole[index]->node->SetActive(true);
  for (int i = 0; i < number; ++i) {
    const Ref<Ball> ball = TakeNext(ballPools, currentPoolIndex);
    ball->SetFalling(false);
    co_await EndOfFrame();

    // A tint left from the ball's last use would paint over the white set next.
    Tween::KillAll(ball->sprite);
    ball->sprite->color = RoundColors::kWhite;
    PutAtHole(*ball, index);
    saveBallDrop.push_back(ball);
    ++ballTally.dropped;
    const Color color = DropColor();
    co_await GameSeconds(0.5);

    Tween::Tint(ball->sprite, color, 0.5f);
    Tween::Tint(pickingHole[index], color, 0.5f);
    ShowBallFx(*ball->node, color);
    PlayOneShot("BallAppear");
    co_await GameSeconds(0.3);
  }
}

void GameManager::DropBallAtEveryHole() {
  // The routines are not awaited, so the holes fill side by side.
  for (int hole = 0; hole < kHoleCount; ++hole) DropBallsAtHole(hole, 1);
}

void GameManager::ReleaseBalls() {
  UIAdsManager::Ins()->ShowNativeAds(NATIVES::INGAME_SMALL_NATIVE_BOTTOM);
  OpenGate(true);
}

void GameManager::OpenGate(bool isOpen) {
  if (isOpen) {
    soundPiority = 0;
    lastSoundPiority = kNone;
    if (currentMode != Mode::iq85 && currentPharse == GamePhase::SECONDROUND_GREENDROP) {
      PlayOneShot("SuperDrop");
    } else {
      PlayOneOf("MC_Open_Gate", 3);
    }
    PlayOneShot("BallStartFall");
    PlayBGMusic(BGMusicPhase::BallFalling);
  } else {
    // Closing shows the gate at once; the balls change only when `MoveGate` runs after the delay.
    gateObj->SetActive(true);
  }
  After(kGateDelay, [this, isOpen] { MoveGate(isOpen); });
}

void GameManager::MoveGate(bool isOpen) {
  gateObj->SetActive(!isOpen);
  const Color color = DropColor();
  for (const Ref<Ball>& ball : saveBallDrop) {
    // Round three keeps the balls of its earlier drops in the list.
    if (!ball->node->IsActiveSelf()) continue;
    // The burst plays when the ball was white or turns white. Between two other colours, such as
    // red and green, the ball changes without one.
    if (ball->sprite->color == RoundColors::kWhite || color == RoundColors::kWhite) ShowBallFx(*ball->node, color);
    ball->sprite->color = color;
    ball->SetFalling(true);
    // Only an opening starts the watch. Behind a closed gate a ball is meant to rest, and the
    // rescue would nudge it and in the end put it back at its hole.
    if (isOpen) ball->node->Get<BallRescue>()->Watch();
    if (lastDropIndex != kNone) Tween::Tint(pickingHole[lastDropIndex], color, 1);
  }
}

// Sets every slot, drawn or not, so each call replaces the locks of the one before. An empty list
// with an amount of 0 is how `OpenAllCells` clears them.
void GameManager::LockCell(std::span<const int> listCellIndex, int amount) {
  const std::vector<int> locked = RoundRules::DrawSlots(listCellIndex, amount);
  for (int slot = 0; slot < kSlotCount; ++slot)
    listLockCell[slot]->node->SetActive(std::ranges::count(locked, slot) > 0);
}

void GameManager::LockHighCells(bool lockAll) {
  LockCell(highValueIndex,
           lockAll ? RoundRules::kAllSlots : Random::Range(lockHighCellAmountMin, lockHighCellAmountMax));
}

void GameManager::LockLowCells(bool lockAll) {
  LockCell(lowValueIndex, lockAll ? RoundRules::kAllSlots : Random::Range(lockLowCellAmountMin, lockLowCellAmountMax));
}

void GameManager::OpenAllCells() {
  LockCell({}, 0);
  ShowLockRoll(0, false);
}

void GameManager::LockAfterAnswer(bool right) {
  using Kind = RoundRules::Locks::Kind;
  const float roll = Random::Range(0.f, 100.f);
  // The same roll decides which slots lock and is shown on the label afterwards.
  const auto [kind, all] = RoundRules::LocksAfterAnswer(RoundRules::RoundOf(currentPharse), right, roll);
  switch (kind) {
    case Kind::Low: LockLowCells(all); break;
    case Kind::High: LockHighCells(all); break;
    case Kind::None: OpenAllCells(); break;
  }
  // `OpenAllCells` has just written a roll of 0 to the label; this puts the real one there.
  ShowLockRoll(roll, kind != Kind::None);
}

void GameManager::ShowLockRoll(float roll, bool locks) {
  lockCellRate->SetText(Format("Lock cell rate: {0}, lock cell: {1}", roll, locks ? "True" : "False"));
}

Routine GameManager::AnnounceDrop(int number, bool isGreen) {
  Say(isGreen ? "Free <color=green>green balls</color> add money!"
              : "These <color=red>red balls</color> take money away.");
  dropCutScene->Drop(number, isGreen);
  ShowImmersiveAds(answerImmersiveAds, false);
  co_await GameSeconds(2);
  dropCutScene->Hide();
  // `Hide` fades for half a second, so the node may go off only after that.
  co_await GameSeconds(1);
  dropCutScene->node->SetActive(false);
}

void GameManager::ShowBallFx(const Node& ball, Color color) {
  // Taking the next emitter each time lets the bursts of several balls overlap; restarting a
  // single one would clear the burst before.
  BurstAt(ball, *TakeNext(changeColorFxs, poolFxCount), color);
}

void GameManager::ShowBallHitGroundFx(const Node& ball, Color color) {
  BurstAt(ball, *TakeNext(groundHitFx, poolFxGround), color);
}

void GameManager::DropFx() {
  cameraShake->DoShake();
  Burst(*dropFx, RoundColors::Outcome(IsGreenDrop()));
}
