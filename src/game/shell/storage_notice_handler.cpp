#include "game/shell/storage_notice_handler.h"

#include <algorithm>
#include <string>

#include "game/shell/data/saved_documents.h"
#include "game/shell/dialogs/storage_notice_popup.h"
#include "game/shell/game_mode_changer.h"
#include "game/shell/menu/welcome_view.h"
#include "playerdata/local_data.h"

namespace {

using engine::StorageTrouble::Kind;
using engine::StorageTrouble::Trouble;

/// What a player-data document holds, in the player's words. The document is named, or else its save.
std::string_view WhatIsIn(std::string_view document) {
  const auto documents = SavedDocuments();
  const auto found = std::ranges::find_if(documents, [&](const SavedDocument& each) {
    return each.name == document || kivra::LocalData::EncodeString(each.name) == document;
  });
  return found != documents.end() ? found->contents : "some of your progress";
}

/// One line for each document of that kind of trouble, which may be reported by its name and by its save.
std::string ListOf(const std::vector<Trouble>& troubles, Kind kind) {
  std::vector<std::string_view> listed;
  std::string list;
  for (const Trouble& trouble : troubles) {
    const std::string_view contents = WhatIsIn(trouble.subject);
    if (trouble.kind != kind || std::ranges::find(listed, contents) != listed.end()) continue;
    listed.push_back(contents);
    list += fmt::format("\n- {}", contents);
  }
  return list;
}

std::string MessageOf(Kind kind, const std::vector<Trouble>& troubles) {
  switch (kind) {
    case Kind::Restored:
      return "Saved progress could not be read, so the copy kept from the save before was used. The latest changes "
             "to it may be missing:" +
             ListOf(troubles, kind);
    case Kind::Unreadable:
      return "Saved progress could not be read, nor the copy kept before it, and was started afresh. This is lost:" +
             ListOf(troubles, kind) + "\nThe damaged files were kept beside it.";
    case Kind::Unsettled:
      return "A change of player on this device was cut short, and not all of the saved progress could be put back "
             "where it belongs. Some of it may be missing until its player signs in again.";
    case Kind::GivenBack: {
      std::string names;
      for (const Trouble& trouble : troubles) {
        if (trouble.kind == kind) names += (names.empty() ? "" : ", ") + trouble.subject;
      }
      return "What you bought to keep is yours again: " + names + ".";
    }
    case Kind::ReadOnlyFolder: return "Progress cannot be saved: the data folder cannot be written.";
    case Kind::WriteFailed:
      return "Progress could not be saved: the disk is full or cannot be written. The game will keep trying.";
  }
  return {};
}

bool Has(const std::vector<Trouble>& troubles, Kind kind) {
  return std::ranges::find(troubles, kind, &Trouble::kind) != troubles.end();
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

void StorageNoticeHandler::OnReported(const Trouble&) { pending = true; }

bool StorageNoticeHandler::InFront() const {
  if ((cover && cover->IsActiveSelf()) || (fade && fade->IsActiveSelf())) return false;
  const Ref<WelcomeView> welcome = WelcomeView::Ins();
  return (welcome && welcome->node->IsActiveInHierarchy()) ||
         (GameModeChanger::Ins() && AnyActive(GameModeChanger::Ins()->brevanoGameObjects));
}

void StorageNoticeHandler::OnLateFrame() {
  if (!pending || !InFront()) return;
  pending = false;
  const std::vector<Trouble>& reported = engine::StorageTrouble::Reported();
  const std::vector<Trouble> news(reported.begin() + static_cast<std::ptrdiff_t>(told), reported.end());
  told = reported.size();
  // A folder that cannot be written fails every save, and its own notice says so already.
  const bool readOnly = Has(reported, Kind::ReadOnlyFolder);
  std::string message;
  for (const Kind kind :
       {Kind::Unreadable, Kind::Restored, Kind::Unsettled, Kind::GivenBack, Kind::ReadOnlyFolder, Kind::WriteFailed}) {
    if (!Has(news, kind) || (kind == Kind::WriteFailed && readOnly)) continue;
    message += (message.empty() ? "" : "\n\n") + MessageOf(kind, news);
  }
  if (!message.empty()) StorageNoticePopup::Show(std::move(message));
}
