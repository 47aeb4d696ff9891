#include "features/seasonpass/widgets/ui_battle_pass_progress.h"

#include "features/seasonpass/user_arena.h"
#include "playerdata/user_data.h"
#include "store/widgets/optional_parts.h"
#include "ui/widgets/count_down.h"
#include "ui/widgets/progress.h"

namespace kivra {

using namespace optional_parts;

namespace {

Ref<LocalizedText> ParametersOf(const Ref<Text>& text) { return text ? text->node->Get<LocalizedText>() : nullptr; }

}  // namespace

// The level and its bar

void UIBattlePassProgress::OnEnable() {
  UserData::Ins()->Subscribe(ObserverRef(this), {std::to_string(ArenaAsset::Require().requireStatId)});
  // The stat's observers hear of a gain before the season has taken it in.
  UserArena::Ins()->Subscribe(ObserverRef(this));
}

void UIBattlePassProgress::OnDisable() {
  // Nothing to leave once the documents have gone.
  if (const auto profile = UserData::Ins()) profile->Unsubscribe(ObserverRef(this));
  if (const auto arena = UserArena::Ins()) arena->Unsubscribe(ObserverRef(this));
}

void UIBattlePassProgress::OnNotify(Object&, const Scopes&) { UpdateUI(); }

void UIBattlePassProgress::UpdateUI() {
  if (!std::exchange(lookedUp, true)) requireParameters = ParametersOf(requireText);
  const UserArena& arena = *UserArena::Ins();
  SetText(levelText, std::to_string(arena.Level()));
  if (progress) progress->SetProgress(arena.EXP(), arena.Require());

  const int remaining = std::max(0, arena.Require() - arena.EXP());
  if (requireParameters) {
    requireParameters->SetParameter("progress", std::to_string(remaining));
  } else {
    SetText(requireText, Format(ArenaAsset::Require().requireDescription, remaining));
  }
}

// The season

void UIBattlePassSeason::OnCreate() { UserArena::Ins()->Subscribe(ObserverRef(this)); }

void UIBattlePassSeason::OnEnable() { UpdateUI(); }

void UIBattlePassSeason::OnNotify(Object&, const Scopes&) { UpdateUI(); }

void UIBattlePassSeason::UpdateUI() {
  if (!std::exchange(lookedUp, true)) seasonParameters = ParametersOf(seasonText);
  const UserArena& arena = *UserArena::Ins();
  // Once the season is over, the clock keeps what it showed until the new day's login starts the next.
  if (countDownTime) countDownTime->StartWithDuration(arena.LastSeconds());
  if (seasonParameters) {
    seasonParameters->SetParameter("season", std::to_string(arena.Season()));
  } else {
    SetText(seasonText, Format("Season {0}", arena.Season()));
  }
}

}  // namespace kivra
