#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/reply_fields.h"
#include "engine/prelude.h"

namespace kivra {

/// One of the maker's other games, as the game service lists it.
struct IGPGameInfo {
  /// Names the game's pictures in memory and on the disk.
  std::string Id;
  std::string Name;
  std::string Excludes;
  bool Show = false;
  /// The store's package id.
  std::string Identifier;
  std::string IosAppId;
  std::string IconUrl;
  std::string ImageUrl;
  float IosRankPoint = 0;
  /// The stars shown.
  float AndroidRankPoint = 0;
  std::string PolicyLink;

  void Fields(Archive& a) {
    ReplyFields{a}("Id", Id)("Name", Name)("Excludes", Excludes)("Show", Show)("Identifier", Identifier);
    ReplyFields{a}("IosAppId", IosAppId)("IconUrl", IconUrl)("ImageUrl", ImageUrl)("IosRankPoint", IosRankPoint);
    a("AndroidRankPoint", AndroidRankPoint);
    ReplyFields{a}("PolicyLink", PolicyLink);
  }
};

/// The reply of the game selection.
struct IGPGameInfos {
  int result = 0;
  /// In the service's order.
  std::vector<std::shared_ptr<IGPGameInfo>> data;

  void Fields(Archive& a) {
    ReplyFields{a}("result", result);
    a("data", data);
  }
  /// A null in the list names no game.
  void AfterRead() { std::erase(data, nullptr); }
};

}  // namespace kivra
