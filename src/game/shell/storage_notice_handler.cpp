#include "game/shell/storage_notice_handler.h"

#include <algorithm>
#include <string>

#include "game/shell/data/saved_documents.h"
#include "game/shell/dialogs/storage_notice_popup.h"
#include "game/shell/game_mode_changer.h"
#include "game/shell/menu/welcome_view.h"
#include "playerdata/local_data.h"
#include "playerdata/remotedata/firestore_user_data.h"
#include "playerdata/remotedata/remote_data_manager.h"

namespace {

using engine::StorageTrouble::Kind;
using engine::StorageTrouble::Trouble;

/// The player-data document, named or else by its save; null where it is none of the game's.
const SavedDocument* DocumentOf(std::string_view subject) {
  const auto documents = SavedDocuments();
  const auto found = std::ranges::find_if(documents, [&](const SavedDocument& each) {
    return each.name == subject || kivra::LocalData::EncodeString(each.name) == subject;
  });
  return found != documents.end() ? &*found : nullptr;
}

/// Whether the player's cloud document, read in this run, holds all that `document` keeps for the player. The
/// changes that had not reached it yet are carried on from their own save, which is told of apart where it is lost.
bool GivenBackByTheCloud(const SavedDocument& document) {
  using kivra::remotedata::FirestoreUserData;
  const auto remote = kivra::remotedata::RemoteDataManager::Find<FirestoreUserData>();
  const auto& fields = document.cloudFields;
  return remote && !fields.front().empty() &&
         std::ranges::all_of(fields, [&](std::string_view field) { return field.empty() || remote->Holds(field); });
}

/// What of the lost save of `subject` is lost, in the player's words: nothing where the cloud gave all of it back.
std::string_view WhatIsLost(std::string_view subject) {
  const SavedDocument* document = DocumentOf(subject);
  if (!document) return "some of your progress";
  return GivenBackByTheCloud(*document) ? document->deviceOnly : document->contents;
}

/// One line for each document of that kind of trouble, which may be reported by its name and by its save.
std::string ListOf(const std::vector<Trouble>& troubles, Kind kind) {
  std::vector<std::string_view> listed;
  std::string list;
  for (const Trouble& trouble : troubles) {
    if (trouble.kind != kind) continue;
    const std::string_view lost = WhatIsLost(trouble.subject);
    if (lost.empty() || std::ranges::find(listed, lost) != listed.end()) continue;
    listed.push_back(lost);
    list += fmt::format("\n- {}", lost);
  }
  return list;
}

std::string MessageOf(Kind kind, const std::vector<Trouble>& troubles) {
  switch (kind) {
    case Kind::Restored: {
      const std::string list = ListOf(troubles, kind);
      if (list.empty()) return {};
      return "Saved progress could not be read, so the copy kept from the save before was used. The latest changes "
             "to it may be missing:" +
             list;
    }
    case Kind::Unreadable: {
      const std::string list = ListOf(troubles, kind);
      if (list.empty()) return {};
      return "Saved progress could not be read, nor the copy kept before it, and was started afresh. This is lost:" +
             list + "\nThe damaged files were kept beside it.";
    }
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
    // A lost save that the cloud gave back whole is not told.
    const std::string part = MessageOf(kind, news);
    if (!part.empty()) message += (message.empty() ? "" : "\n\n") + part;
  }
  if (!message.empty()) StorageNoticePopup::Show(std::move(message));
}
