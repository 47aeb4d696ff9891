/*
 * Queues quests whose progress has changed and shows them one at a time in a drawer. An update of
 * the quests document passes through a filter into a static queue, and opening the drawer takes
 * one quest from its front. Closing the drawer opens it again a frame later while quests remain,
 * so the queue drains itself.
 */
#include "features/quests/widgets/quest_progress_drawer.h"

#include "features/quests/user_quest.h"

using namespace kivra;

namespace {

constexpr std::size_t kCapacity = 10;

bool IsWorthShowing(const std::shared_ptr<Quest>& quest) {
  // Judged by the value before the update: a step from 4 to 5 of 5 is still shown, but a quest
  // that already stood at 5 is not.
  return !quest->claimed && !quest->Detail()->silent && quest->progress.lastValue < quest->RequireValue();
}

}  // namespace

void QuestProgressDrawer::Init() {
  UserQuest::Ins()->onQuestUpdated.Connect(UserQuest::Ins(), [](const Records<Quest>& updated) {
    const Records<Quest> shown = ListExt::FindAll(updated, IsWorthShowing);
    if (!shown.empty()) Open(shown);
  });
}

void QuestProgressDrawer::Open(const Records<Quest>& quests) {
  // Tested before the insertion, so a batch is taken or dropped whole. With 10 waiting, three more
  // are accepted and make 13; the batch after that is dropped.
  if (pendingQuests->size() > kCapacity) {
    return Log::Warning("PendingQuests reaches capacity ({0}). Perhaps game does not config Quest Progress Drawer.",
                        kCapacity);
  }
  pendingQuests->insert(pendingQuests->end(), quests.begin(), quests.end());
  Open();
}

void QuestProgressDrawer::Open() {
  if (pendingQuests->empty()) return;
  const Ref<Drawer> drawer = Drawer::Find(kName);
  if (!drawer) return Log::Warning("{0} does not configured!!", kName);
  // While the flag is set a reopening is already scheduled, so a batch that arrives in between
  // just joins the queue.
  if (drawer->IsClosed() && !*openInNextFrame) drawer->Open();
}

void QuestProgressDrawer::OnOpen() {
  BaseDrawer::OnOpen();
  if (pendingQuests->empty()) return;
  const auto quest = pendingQuests->front();
  pendingQuests->pop_front();
  UpdateUI(quest);
}

void QuestProgressDrawer::UpdateUI(const std::shared_ptr<Quest>& quest) {
  currentQuest = quest;
  if (titleText) titleText->SetTerm(quest->Detail()->displayName);
  if (descriptionText) descriptionText->SetTerm(quest->Detail()->description);
  if (!progressor) return;
  progressor->SetRange(0, static_cast<float>(quest->RequireValue()));
  // The bar starts at the old value, and OnOpenFinished() moves it to the new one once the drawer
  // can be seen.
  progressor->SetValueInstantly(static_cast<float>(quest->progress.lastValue));
}

void QuestProgressDrawer::OnOpenFinished() {
  BaseDrawer::OnOpenFinished();
  if (progressor && currentQuest) progressor->SetValue(static_cast<float>(currentQuest->progress.value));
}

void QuestProgressDrawer::OnClose() {
  BaseDrawer::OnClose();
  *openInNextFrame = !pendingQuests->empty();
  if (*openInNextFrame) OpenAfterOneFrame();
}

Task<> QuestProgressDrawer::OpenAfterOneFrame() {
  co_await NextFrame();
  *openInNextFrame = false;
  // The flag must be cleared before this call, which would otherwise leave the drawer closed.
  Open();
}
