#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "engine/render/bitmap.h"
#include "playerdata/rest/game_service_api.h"
#include "social/promotion/igp_game_info.h"

namespace kivra {

/// The list of the maker's other games, read once from the game service after `Init`, and their pictures.
class IGP {
 public:
  using Games = std::vector<std::shared_ptr<IGPGameInfo>>;

  /// Reads the list as soon as the cloud backend has started.
  static void Init();

  template <class T>
  static Task<std::optional<T>> Get(const std::string& request) {
    return GameServiceAPI::Get<T>("/igp/" + request);
  }

  /// Null until a read has succeeded; a failed one keeps it.
  static const std::optional<Games>& GameSelectionInfos() { return state->gameSelectionInfos; }
  /// From `Init` until its read has ended.
  static bool Fetching() { return state->fetching; }
  /// Two games at least.
  static bool HaveGameSelection();
  /// Raised once when a read has ended, whether or not it succeeded.
  static Signal<>& OnFetchDone() { return state->onFetchDone; }

  /// Never fails: a failure is logged and keeps the list.
  static Task<> GetGameSelectionAsync();
  /// Keeps the pictures of every game whose stored image is missing or stale, one game at a time.
  static Task<> PrecacheResources();

  /// Empty when there is no picture.
  static Task<Bitmap> GetGameImageAsync(std::shared_ptr<IGPGameInfo> game);
  static Task<Bitmap> GetGameIconAsync(std::shared_ptr<IGPGameInfo> game);

  /// The store's page of the game; nothing without a package id.
  static void OpenStore(const IGPGameInfo& game);
  /// The game's privacy policy, when it is a web address.
  static void OpenPolicy(const IGPGameInfo& game);

 private:
  struct State : Object {
    std::optional<Games> gameSelectionInfos;
    bool fetching = false;
    Signal<> onFetchDone;
    /// By the games' ids, for this run.
    std::map<std::string, Bitmap> imageCacheds;
    std::map<std::string, Bitmap> iconCacheds;
  };

  static Task<> Fetch();
  static Task<Bitmap> GetPicture(std::shared_ptr<IGPGameInfo> game, std::string kind,
                                 std::map<std::string, Bitmap> State::* cache);

  inline static AppLocal<State> state;
};

}  // namespace kivra
