/*
 * Reads the list of other games once the cloud backend is up, gets their pictures stored ahead of
 * use and hands them out from memory. `Init` leads to `Fetch`, which awaits the list, sets off the
 * storing without awaiting it and then tells the listeners. Everything works on the one shared
 * `state`, so a failed read leaves the earlier list there and listeners must look at the list
 * rather than take the notice as success.
 */
#include "social/promotion/igp.h"

#include "engine/text/strings.h"
#include "social/promotion/igp_resource_manager.h"
#include "social/promotion/promotion_links.h"
#include "tracking/cloud/firebase_manager.h"

namespace kivra {
namespace {

constexpr std::string_view kStoreLink = "market://details?id={0}";
/// A package id is letters, digits, dots and underscores; anything else is escaped.
constexpr std::string_view kKeptInIds = ":";

}  // namespace

void IGP::Init() {
  state->fetching = true;
  if (FirebaseManager::Initialized()) {
    Fetch();
    return;
  }
  FirebaseManager::onInitialized->Connect(*state, [] {
    // Disconnected before the read, so that another raise of the signal does not read the list
    // again.
    FirebaseManager::onInitialized->Disconnect(Owner(*state));
    Fetch();
  });
}

Task<> IGP::Fetch() {
  co_await GetGameSelectionAsync();
  PrecacheResources();
  // Cleared before the notice, so that a listener asking `Fetching` already gets false.
  state->fetching = false;
  state->onFetchDone.Raise();
}

bool IGP::HaveGameSelection() { return state->gameSelectionInfos && state->gameSelectionInfos->size() > 1; }

Task<> IGP::GetGameSelectionAsync() {
  try {
    const std::optional<IGPGameInfos> reply = co_await Get<IGPGameInfos>("game-selections");
    if (!reply) throw std::runtime_error("The game selection is empty");
    state->gameSelectionInfos = reply->data;
  } catch (const std::exception& error) {
    Log::Error("{}", error.what());
  }
}

Task<> IGP::PrecacheResources() {
  if (!state->gameSelectionInfos) co_return;
  // A copy, so that a new list read meanwhile does not pull the games from under the walk.
  const Games games = *state->gameSelectionInfos;
  for (const std::shared_ptr<IGPGameInfo>& game : games) {
    // The check also deletes a stale image. Loading accepts a stored picture of any age, so
    // without this the old image would be returned instead of downloaded.
    if (IGPResourceManager::IsAvailableCached(*game, IGPResourceManager::kImage)) continue;
    const Task<Bitmap> image = IGPResourceManager::LoadTextureAsync(game, std::string(IGPResourceManager::kImage));
    const Task<Bitmap> icon = IGPResourceManager::LoadTextureAsync(game, std::string(IGPResourceManager::kIcon));
    co_await image;
    co_await icon;
  }
}

Task<Bitmap> IGP::GetGameImageAsync(std::shared_ptr<IGPGameInfo> game) {
  return GetPicture(std::move(game), std::string(IGPResourceManager::kImage), &State::imageCacheds);
}

Task<Bitmap> IGP::GetGameIconAsync(std::shared_ptr<IGPGameInfo> game) {
  return GetPicture(std::move(game), std::string(IGPResourceManager::kIcon), &State::iconCacheds);
}

Task<Bitmap> IGP::GetPicture(std::shared_ptr<IGPGameInfo> game, std::string kind,
                             std::map<std::string, Bitmap> State::* cache) {
  if (const auto found = ((*state).*cache).find(game->Id); found != ((*state).*cache).end()) co_return found->second;
  Bitmap picture = co_await IGPResourceManager::LoadTextureAsync(game, kind);
  // An empty picture is not remembered, so the next request for it tries again.
  if (!picture.IsEmpty()) ((*state).*cache)[game->Id] = picture;
  co_return picture;
}

void IGP::OpenStore(const IGPGameInfo& game) {
  if (game.Identifier.empty()) return;
  PromotionLinks::OpenStorePage(Format(kStoreLink, Strings::PercentEncode(game.Identifier, kKeptInIds)));
}

void IGP::OpenPolicy(const IGPGameInfo& game) {
  if (!game.PolicyLink.empty()) PromotionLinks::OpenWebPage(game.PolicyLink);
}

}  // namespace kivra
