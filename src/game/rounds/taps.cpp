/*
 * Finds what lies under a tap and passes it to the current phase. A hole comes first while the
 * game waits for one; after that, each phase accepts its own targets. Answer taps go through
 * `TapAnswer`, which keeps the picked circle and its board in shared fields, and the picked index
 * is looked up from the circle when needed.
 */
#include "engine/physics/physics.h"
#include "game/rounds/board/tags.h"
#include "game/rounds/game_manager.h"

namespace {

Ref<Node> NodeAt(Vec2 point, const char* layer) {
  const Ref<Collider> hit = Physics::OverlapPoint(point, layer);
  return hit ? hit->node : nullptr;
}

/// -1 when it is not there.
template <class T>
int IndexIn(const std::vector<Ref<T>>& list, const Ref<T>& wanted) {
  const auto found = std::ranges::find(list, wanted);
  return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

}  // namespace

void GameManager::HandleTap(Vec2 point) {
  if (const Ref<Node> hole = NodeAt(point, Layers::kHole); hole && IsWaitingForHole()) {
    const int index = IndexIn(choosingHole, hole);
    PlayOneShot(Format("MC_call_{}", index + 1));
    return PickHole(index);
  }

  const Ref<Node> button = NodeAt(point, Layers::kButton);
  switch (currentPharse) {
    case GamePhase::FIRSTROUND_QUESTION: return TapInFirstRound(point, button);
    case GamePhase::SECONDROUND_QUESTION:
    case GamePhase::THIRDROUND_QUESTION:
      // Here the first pick is final, and it counts only while the countdown shows.
      if (countdown->node->IsActiveSelf() && !lastPickAnswer) TapAnswer(point);
      if (button) BonusBall_Click(button);
      return;
    case GamePhase::THIRDROUND_DEAL:
      if (!button) return;
      PlayOneShot("buttonClick");
      Punch(button);
      return After(kTapDelay, [this, button] { ChooseDeal(button); });
    default: return;
  }
}

void GameManager::TapInFirstRound(Vec2 point, Ref<Node> button) {
  // The pick may change while the balls fall, until the first one lands.
  if (hasBallTouchDown) return;
  // Once the balls fall, a tap can change the answer but no longer the bonus choice.
  if (isBallDropingRound1) {
    TapAnswer(point);
    return;
  }
  if (hasSelectBonus) return;

  const auto choose = [this](bool bonus) {
    // The flags are set only when the delay has passed, so code that waits for the choice goes on
    // after the tap's feedback has begun.
    After(kTapDelay, [this, bonus] {
      hasSelectBonus = true;
      selectBonusBall = bonus;
    });
  };
  if (button) {
    PlayOneShot("buttonClick");
    PressBonusButton(button, [choose](std::optional<bool> bonus) {
      if (bonus) choose(*bonus);
    });
  }
  // Picking an answer without touching the offer counts as turning the bonus down.
  if (TapAnswer(point)) choose(false);
}

bool GameManager::TapAnswer(Vec2 point) {
  const Ref<Node> circle = NodeAt(point, Layers::kPickCircle);
  // The circle wins over the plate where both lie under the point.
  const Ref<Node> hit = circle ? circle : NodeAt(point, Layers::kPlate);
  if (!hit) return false;
  PlayOneShot("buttonClick");

  const int index = circle ? IndexIn(Plates().pickAnswerCircles, hit->Get<Image>())
                           : IndexIn(Plates().txtAnswers, hit->Get<AnswerBoard>());
  // Tapping the current pick again returns false, so the caller does not take it for a new choice.
  if (index == kNone || index == PickedIndex()) return false;
  Punch(hit);
  PickAnswer(index);
  if (lastPickBoard) lastPickBoard->SetAnswerPickHighLight(false);
  lastPickBoard = Plates().txtAnswers[index];
  lastPickBoard->SetAnswerPickHighLight(true);
  return true;
}

void GameManager::PickAnswer(int index) {
  if (lastPickAnswer) lastPickAnswer->sprite = unpickAnswer;
  lastPickAnswer = Plates().pickAnswerCircles[index];
  lastPickAnswer->sprite = pickupAnswer;
}

int GameManager::PickedIndex() const { return IndexIn(Plates().pickAnswerCircles, lastPickAnswer); }

void GameManager::Punch(Ref<Node> target) {
  // Finishing the old tween and setting the scale to 1 keeps quick taps from adding up to an ever
  // larger target.
  Tween::KillAll(target, /*complete=*/true);
  Tween::PunchScale(target->SetScale(1), Vec2(0.1f), 0.3f);
}
