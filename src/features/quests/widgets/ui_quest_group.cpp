/*
 * Keeps a panel in step with one quest group through two subscriptions. A refresh rebuilds the
 * rows and the countdown, while a change of state updates the point bar and, if wanted, the order
 * of rows. A pressed claim is remembered by its row, so that the points it brings can fly from
 * there to the point image.
 */
#include "features/quests/widgets/ui_quest_group.h"

#include "core/pools/pool_system.h"
#include "core/sound/soundy_player.h"
#include "features/quests/user_quest.h"

namespace kivra {
namespace {

constexpr float kFlightSeconds = 0.6f;
constexpr float kFlightStagger = 0.1f;
constexpr float kFlightScale = 0.5f;

// The order of the values is the order of sorting.
enum class Status { Claimable, InProgress, Claimed };

/// Lower comes first.
std::pair<Status, double> RankOf(const Quest& quest) {
  // Completion is asked first, so that the claimed flag only divides the completed quests.
  const Status status = !quest.CanClaim() ? Status::InProgress : quest.claimed ? Status::Claimed : Status::Claimable;
  // Negated so that the most advanced comes first: 3 of 4 gives -0.75 and precedes 1 of 4 with
  // -0.25. A requirement of zero counts as complete, which avoids a division by zero.
  const double ratio = quest.RequireValue() > 0 ? static_cast<double>(quest.progress.value) / quest.RequireValue() : 1;
  return {status, -ratio};
}

}  // namespace

std::shared_ptr<kivra::QuestGroup> UIQuestGroup::QuestGroup() const { return UserQuest::Ins()->FindGroup(groupId); }

std::vector<Ref<UIQuest>> UIQuestGroup::Rows() const {
  // Cut to the number of bound quests, because SortRows() dereferences the quest of each row it
  // gets.
  return ListExt::SubList(listContainer.UIList(), 0, ListExt::Count(listContainer.List()));
}

void UIQuestGroup::OnEnable() {
  if (groupId == kNoId) return;
  UserQuest& quests = *UserQuest::Ins();
  // The refresh is subscribed first: both handlers are notified on enabling, and the second sorts
  // the rows that the first has made.
  quests.Subscribe(QuestGroup::RefreshScope(groupId), {this, &UIQuestGroup::OnGroupRefeshed}, /*notify=*/true);
  quests.Subscribe(QuestGroup::StateScope(groupId), {this, &UIQuestGroup::OnGroupUpdated}, /*notify=*/true);
}

void UIQuestGroup::OnDisable() {
  const auto quests = UserQuest::Ins();
  // The document may be gone by the time the panel is disabled.
  if (!quests) return;
  quests->Unsubscribe(QuestGroup::RefreshScope(groupId), {this, &UIQuestGroup::OnGroupRefeshed});
  quests->Unsubscribe(QuestGroup::StateScope(groupId), {this, &UIQuestGroup::OnGroupUpdated});
}

void UIQuestGroup::OnGroupRefeshed(BaseUserData&) {
  const auto group = QuestGroup();
  // Set at each refresh on the group the document holds at that moment, so a replaced group
  // reports its points here too.
  if (group) group->onPointUpdated = {this, &UIQuestGroup::OnPointUpdated};
  if (!questContainer) return;

  listContainer.destroyRedundant = destroyRedundant;
  const Records<Quest> quests = group ? UserQuest::Ins()->FindByGroup(groupId) : Records<Quest>();
  listContainer.SetList(questContainer, quests, [this](UIQuest& row) {
    row.AutoConsumeReward = autoConsumeReward;
    row.onQuestClaimed = {this, &UIQuestGroup::OnQuestClaimed};
  });

  if (!refeshTimeText) return;
  refeshTimeText->node->SetActive(group && group->IsRefreshOnTime());
  if (group) refeshTimeText->StartWithDuration(group->LastSeconds());
}

void UIQuestGroup::OnGroupUpdated(BaseUserData&) {
  const auto group = QuestGroup();
  if (!group) return;
  if (pointProgress) {
    // The group goes in before the value, which is shown against the group's highest milestone.
    pointProgress->SetQuestGroup(group);
    pointProgress->SetValue(group->point);
  }
  if (statusSorting) SortRows();
}

void UIQuestGroup::SortRows() {
  // Rows() returns a separate list, so sorting moves the nodes on screen but leaves the
  // container's pairing of rows and quests alone.
  std::vector<Ref<UIQuest>> rows = Rows();
  ListExt::SortAsc(rows, [](const Ref<UIQuest>& row) { return RankOf(*row->Quest()); });
  ListExt::ForEach(rows, [](const Ref<UIQuest>& row, int place) { row->node->SetSiblingIndex(place); });
}

void UIQuestGroup::OnQuestClaimed(UIQuest& row) {
  onQuestClaimed.Raise(row);
  questClaimed = row;
}

void UIQuestGroup::OnPointUpdated(int lastPoint, int currentPoint) {
  if (!pointProgress || !pointImage || !questClaimed || !questClaimed->pointRewardText) return;
  const Vec2 from = questClaimed->pointRewardText->node->WorldPosition();
  const Vec2 to = pointImage->node->WorldPosition();
  // A rise from 20 to 23 sends three copies, delayed by 0, 0.1 and 0.2 seconds, the last landing
  // after 0.8. When points fall, the count is negative and nothing flies.
  for (int i = 0; i < currentPoint - lastPoint; ++i) FlyPoint(from, to, i * kFlightStagger);
}

void UIQuestGroup::FlyPoint(Vec2 from, Vec2 to, float delay) {
  const Ref<Node> copy = PoolSystem::RequireObject(TemplateOf(pointImage));
  copy->SetParent(node, /*keepWorld=*/false);
  copy->SetScale(pointImage->node->Scale() * kFlightScale).SetWorldPosition(from);
  Tween::Move(copy, to, kFlightSeconds).Delay(delay).OnComplete(this, [this, copy] {
    // The copy came from the pool, so it is deactivated instead of destroyed.
    copy->SetActive(false);
    if (pointSfx && pointSfx->IsActiveAndEnabled()) pointSfx->Play();
  });
}

}  // namespace kivra
