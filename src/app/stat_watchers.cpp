/*
 * Turns changes of the player's stats into their consequences: the active layer, unlocked features
 * and items, and steps on progress tracks. The public functions walk the catalogues and register
 * callbacks through `Watch`; a callback reads the stats afresh when it runs and keeps no state
 * between runs. Passive tracks also write stats back, so their update can re-enter itself, and the
 * order of those writes matters. What a track has reached leaves through the caller's
 * `ProgressRecord`.
 */
#include "app/stat_watchers.h"

#include "core/extensions/list_ext.h"
#include "definitions/catalogues/stat_progress_asset.h"
#include "definitions/catalogues/unlock_content_asset.h"
#include "definitions/game/feature_config.h"
#include "definitions/layers/layer_asset.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"

namespace kivra {
namespace {

using Track = StatProgressGroupDetail;

int ValueOf(int statId) { return UserData::Stat(statId).AsInt(); }

// An id of `kNoId` means that there is nothing to watch, as for a track without a premium stat.
// The data passed to the callback is ignored, because `update` reads whatever stats it needs by
// itself.
void Watch(const Owner& owner, int statId, std::function<void()> update) {
  if (statId == kNoId) return;
  UserData::Ins()->Subscribe(std::to_string(statId), {owner, [update](BaseUserData&) { update(); }}, true);
}

// Unlocks

void UnlockFeatures(const Records<UnlockConditionDetail>& met) {
  // A feature may have no config, so that is tested before its condition id is read. Features that
  // are already open are skipped, which makes repeated checks harmless here.
  for (const auto& feature : UserData::Ins()->Features()) {
    const auto& config = feature->Config();
    if (feature->Locked() && config && FindById(met, config->unlockConditionId)) feature->Unlock();
  }
}

void UnlockItems(const Records<UnlockConditionDetail>& met) {
  UserInventory& inventory = *UserInventory::Ins();
  Records<Item> unlocked;
  for (const auto& condition : met) std::ranges::copy(inventory.UnlockItems(condition), std::back_inserter(unlocked));
  // The items of all met conditions are announced in one batch, and a check that unlocks nothing
  // raises no event.
  if (!unlocked.empty()) inventory.onItemsUnlocked.Raise(unlocked);
}

void CheckUnlocks(int statId) {
  // The stat is read once, when the lambda is made, so every condition is judged by the same
  // value. A condition that requires 5 is met at exactly 5.
  const auto isMet = [value = ValueOf(statId)](const auto& condition) { return condition->requireValue <= value; };
  const auto met = ListExt::FindAll(UnlockContentAsset::Ins()->FindConditions(statId), isMet);
  UnlockFeatures(met);
  UnlockItems(met);
}

// Progress tracks. Setting the progress stat runs the passive update again from inside.

/// A track that does not loop unlocks every step that the value has passed, in authoring order, so that none is left
/// behind by a jump; one that loops unlocks the one step reached. The step reached is unlocked last.
void UnlockReached(const Track& track, int value, const ProgressRecord& record) {
  const auto reached = track.FindByRequireValue(value);
  if (!reached) return;
  if (!track.loopProgress) {
    for (const auto& step : track.progresses) {
      // With steps at 10, 20 and 30 and a value of 25 whose reached step is 20, this reports 10,
      // and the line after the loop reports 20. Steps are reported again at later updates, so the
      // record must accept repeats.
      if (step != reached && step->requireValue <= value) record.UnlockProgress(track.id, step);
    }
  }
  record.UnlockProgress(track.id, reached);
}

void UpdateActiveProgress(const Track& track, const ProgressRecord& record) {
  UnlockReached(track, ValueOf(track.statId), record);
}

void FollowTotal(const Track& track, const ProgressRecord& record) {
  const int level = ValueOf(track.statId);
  const int progress = ValueOf(track.progressId);
  const auto reached = track.FindByRequireValue(progress);
  if (!reached) return;

  // The level follows the total upwards. If the total reaches a step with statValue 3 while the
  // level is 1, the level goes straight to 3.
  if (level < reached->statValue) {
    UserData::SetStat(track.statId, reached->statValue);
  } else if (const auto current = track.FindByStatValue(level); current && level > reached->statValue) {
    if (current->downgradable) {
      UserData::SetStat(track.statId, reached->statValue);
    } else if (progress != current->requireValue) {
      // A level that may not fall pulls the total up to its own threshold instead. The test for a
      // difference above spares a needless write, which would run this update again.
      UserData::SetStat(track.progressId, current->requireValue);
    }
  }
  UnlockReached(track, progress, record);
}

// Spends progress on one level per run; the write to the progress stat starts the next run. With
// 250 points and two levels at 100 each, the runs leave 150 and then 50. Progress that only equals
// the price is not spent.
void SpendOnNextLevel(const Track& track) {
  const int progress = ValueOf(track.progressId);
  // The sum is made in floating point and then saturated, so the highest int does not overflow.
  const auto next = track.FindByStatValue(Saturate<int>(ValueOf(track.statId) + 1.0));
  if (!next || progress <= next->requireValue) return;
  // The level must be written before the progress, because the nested run reads it to find the
  // next step. In the other order it would pay for the same level again.
  UserData::SetStat(track.statId, next->statValue);
  UserData::SetStat(track.progressId, progress - next->requireValue);
}

void UpdatePassiveProgress(const Track& track, const ProgressRecord& record) {
  if (track.accumulatable) {
    FollowTotal(track, record);
  } else {
    SpendOnNextLevel(track);
  }
  // The linked track comes last, when this track's own stats have been written.
  if (const auto linked = track.LinkedGroup()) UpdateActiveProgress(*linked, record);
}

bool HasPremium(const Track& track) { return UserData::Stat(track.premiumStatId) == StatValue(1); }

/// Opens the premium side with the steps whose `threshold` the stat has reached; false when it was open already.
bool OpenPremium(const Track& track, int ProgressDetail::* threshold, int statId, const ProgressRecord& record) {
  if (!record.UnlockPremium(track.id)) return false;
  const auto isReached = [&, value = ValueOf(statId)](const auto& step) { return (*step).*threshold <= value; };
  // The steps are handed over in bulk just once, at the moment of opening. Later runs stop at the
  // line above.
  record.UnlockProgresses(track.id, ListExt::FindAll(track.progresses, isReached), true);
  return true;
}

void UpdatePremiumActiveProgress(const Track& track, const ProgressRecord& record) {
  if (HasPremium(track)) OpenPremium(track, &ProgressDetail::requireValue, track.statId, record);
}

void UpdatePremiumPassiveProgress(const Track& track, const ProgressRecord& record) {
  if (!HasPremium(track) || !OpenPremium(track, &ProgressDetail::statValue, track.statId, record)) return;
  // The linked group is reached only when this track's premium side has just opened, and its steps
  // are measured by this track's progress, not by its level.
  if (const auto linked = track.LinkedGroup()) {
    OpenPremium(*linked, &ProgressDetail::requireValue, track.progressId, record);
  }
}

}  // namespace

void WatchLayers(const Owner& owner) {
  for (const auto& group : LayerAsset::Ins()->Groups()) {
    Watch(owner, group->statId, [statId = group->statId] { LayerHelper::UpdateActiveLayer(statId); });
  }
}

void WatchUnlocks(const Owner& owner) {
  for (const int statId : UnlockContentAsset::Ins()->StatIds())
    Watch(owner, statId, [statId] { CheckUnlocks(statId); });
}

// The lambdas copy both the track pointer and `record`, so they do not depend on the caller's
// object staying alive. Tracks of other types are not watched.
void WatchProgressTracks(const Owner& owner, const ProgressRecord& record) {
  for (const auto& track : StatProgressAsset::Ins()->groups) {
    if (track->type == StatProgressType::Passive) {
      // This comes before the premium watch because each watch runs at once: the level is then up
      // to date when the premium side compares steps with it.
      Watch(owner, track->progressId, [=] { UpdatePassiveProgress(*track, record); });
      Watch(owner, track->premiumStatId, [=] { UpdatePremiumPassiveProgress(*track, record); });
    } else if (track->type == StatProgressType::Active) {
      Watch(owner, track->statId, [=] { UpdateActiveProgress(*track, record); });
      Watch(owner, track->premiumStatId, [=] { UpdatePremiumActiveProgress(*track, record); });
    }
  }
}

}  // namespace kivra
