#include "features/seasonpass/widgets/ui_battle_pass_button.h"

#include "core/sound/soundy_player.h"
#include "features/collect/collect_handlers.h"
#include "features/seasonpass/user_arena.h"
#include "store/widgets/optional_parts.h"
#include "ui/widgets/progress.h"

namespace kivra {

using namespace optional_parts;

void UIBattlePassButton::OnCreate() {
  if (tokenCollect) {
    tokenCollect->OnStart.Connect(this, &UIBattlePassButton::ShowLastValues);
    tokenCollect->OnProcess.Connect(this, &UIBattlePassButton::OnCollectProgress);
  }
  playingAnim = false;
  UserArena::Ins()->Subscribe(ObserverRef(this));
}

void UIBattlePassButton::OnDisable() {
  run.Kill();
  TakeCurrentValues();
  playingAnim = false;
}

void UIBattlePassButton::OnNotify(Object&, const Scopes&) {
  const UserArena& arena = *UserArena::Ins();
  Show(highlightNode, arena.HaveRewardCanClaim());
  // No tokens bring the news of a new season, nor fly to a hidden button.
  if (lastLevel == -1 || !tokenCollect || arena.Level() < lastLevel || !node->IsActiveInHierarchy()) {
    TakeCurrentValues();
  }
  ShowLastValues();
}

void UIBattlePassButton::TakeCurrentValues() {
  const UserArena& arena = *UserArena::Ins();
  lastEXP = arena.EXP();
  lastLevel = arena.Level();
  lastRequire = arena.Require();
}

void UIBattlePassButton::ShowLastValues() {
  // While tokens fly the bar is theirs.
  if (playingAnim) return;
  SetText(levelText, std::to_string(lastLevel));
  if (progress) progress->SetProgress(lastEXP, lastRequire);
}

// The tokens land

void UIBattlePassButton::OnCollectProgress(int count, float) {
  if (count == 1) PlayAnimation();
}

void UIBattlePassButton::PlayAnimation() {
  if (playingAnim || !node->IsActiveInHierarchy()) return;
  playingAnim = true;
  const UserArena& arena = *UserArena::Ins();
  RunBar(lastEXP, lastLevel < arena.Level() ? lastRequire : arena.EXP(), lastRequire, lastLevel);
}

void UIBattlePassButton::RunBar(int from, int to, int require, int countedLevel) {
  if (animSfx) animSfx->Play();
  run = Tween::To<int>(
            this, [from] { return from; },
            [this, require](int value) {
              if (progress) progress->SetProgress(value, require);
            },
            to, kRunSeconds)
            .Ease(Ease::Linear)
            .OnComplete(this, [this, countedLevel] { OnRunEnded(countedLevel); });
}

void UIBattlePassButton::OnRunEnded(int countedLevel) {
  const UserArena& arena = *UserArena::Ins();
  if (countedLevel < arena.Level()) {
    const int next = countedLevel + 1;
    SetText(levelText, std::to_string(arena.Level()));
    const int require = UserArena::RequireOf(next);
    return RunBar(0, next < arena.Level() ? require : arena.EXP(), require, next);
  }
  // Were the bar to wait for a disabling, it would stand still while the button stays in sight; and what came in
  // during the run shows now.
  TakeCurrentValues();
  playingAnim = false;
  ShowLastValues();
}

}  // namespace kivra
