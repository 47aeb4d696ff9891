#include "game/shell/storage_notice_handler.h"

#include <algorithm>
#include <string>

#include "game/shell/dialogs/storage_notice_popup.h"
#include "game/shell/game_mode_changer.h"
#include "game/shell/menu/welcome_view.h"

namespace {

using engine::StorageTrouble::Kind;

std::string MessageOf(Kind kind) {
  switch (kind) {
    case Kind::Unreadable:
      return "Some saved progress could not be read and was started afresh. The damaged file was kept beside it.";
    case Kind::ReadOnlyFolder: return "Progress cannot be saved: the data folder cannot be written.";
    case Kind::WriteFailed:
      return "Progress could not be saved: the disk is full or cannot be written. The game will keep trying.";
  }
  return {};
}

bool AnyActive(const std::vector<Ref<Node>>& nodes) {
  return std::ranges::any_of(nodes, [](const Ref<Node>& node) { return node && node->IsActiveInHierarchy(); });
}

}  // namespace

void StorageNoticeHandler::OnCreate() {
  // Most causes come up during the boot, before there is a shell to hear them.
  pending = !engine::StorageTrouble::Reported().empty();
  engine::StorageTrouble::OnReported->Connect(this, &StorageNoticeHandler::OnReported);
}

void StorageNoticeHandler::OnReported(Kind) { pending = true; }

bool StorageNoticeHandler::InFront() const {
  if ((cover && cover->IsActiveSelf()) || (fade && fade->IsActiveSelf())) return false;
  const Ref<WelcomeView> welcome = WelcomeView::Ins();
  return (welcome && welcome->node->IsActiveInHierarchy()) ||
         (GameModeChanger::Ins() && AnyActive(GameModeChanger::Ins()->brevanoGameObjects));
}

void StorageNoticeHandler::OnLateFrame() {
  if (!pending || !InFront()) return;
  pending = false;
  const std::vector<Kind>& reported = engine::StorageTrouble::Reported();
  // A folder that cannot be written fails every save, and its own notice says so already.
  const bool readOnly = std::ranges::find(reported, Kind::ReadOnlyFolder) != reported.end();
  std::string message;
  for (; told < reported.size(); ++told) {
    if (reported[told] == Kind::WriteFailed && readOnly) continue;
    message += (message.empty() ? "" : "\n\n") + MessageOf(reported[told]);
  }
  if (!message.empty()) StorageNoticePopup::Show(std::move(message));
}
