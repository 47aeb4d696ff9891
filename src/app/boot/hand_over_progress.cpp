/*
 * Brings a player's progress into one JSON form, whether it comes from the documents in play or
 * from an account's shelf, so that the same rules can judge, show and merge it. The device and
 * shelf readers both build that form through one function. The progress test and the display lines
 * fall back to a new player's start for a stat or currency that is absent. The merge lays a shelf
 * over a cloud copy, and the caller supplies how much each sum changed.
 */
#include "app/boot/hand_over_progress.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "core/extensions/number_ext.h"
#include "definitions/properties/user_property_asset.h"
#include "engine/text/strings.h"
#include "features/gatcha/user_gatcha.h"
#include "features/rewardedads/user_rewards.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/menu/menu_labels.h"
#include "playerdata/remotedata/sums.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "sdk/cloud/document_values.h"
#include "store/packages/user_store.h"
#include "ui/kit/kit.h"

namespace app {
namespace {

using kivra::ProgressLine;

// A stat without a definition starts at 0.
double StartOfStat(int id) {
  const auto stat = kivra::UserPropertyAsset::Require().FindStat(id);
  return stat ? stat->initValue.AsDouble() : 0;
}

/// A number of the map `field` under `id`; `start` where there is none.
double Stored(const Json& progress, const char* field, int id, double start) {
  // A missing number gives `start`, so a member left out by `ProgressOf` reads as a new player's.
  const Json& value = progress[field][std::to_string(id)];
  return value.IsNumber() ? value.AsDouble() : start;
}

bool Above(const Json& value, double start) { return value.IsNumber() && value.AsDouble() > start; }

// Compares with `!=`, so a balance spent below its start is progress too. Currencies that are not
// synced are passed over, as they are in `ProgressOf`.
bool AwayFromTheStart(const Json& progress) {
  for (const int stat : {UserProperty::kMoney, UserProperty::kPlayCount}) {
    const double start = StartOfStat(stat);
    if (Stored(progress, "Stats", stat, start) != start) return true;
  }
  for (const auto& currency : kivra::UserCurrency::Ins()->Currencies()) {
    const double start = currency->Definition()->initialValue;
    if (currency->Definition()->sync && Stored(progress, "Currencies", currency->Id(), start) != start) return true;
  }
  return false;
}

/// What a player won, bought or was owed that the lines do not show.
bool HoldsPossessions(const Json& progress) {
  if (progress["Items"].IsMap()) {
    for (const auto& [key, entry] : progress["Items"].AsMap()) {
      const std::optional<int> id = engine::Strings::ParseInt(key);
      // An item that is not found has no starting amount to subtract, so a single one already
      // counts.
      const auto item = id ? kivra::UserInventory::Find(*id) : nullptr;
      if (Above(entry["Amount"], item ? item->Definition()->init : 0)) return true;
    }
  }
  if (progress["ChestKeys"].IsMap()) {
    for (const auto& [key, entry] : progress["ChestKeys"].AsMap()) {
      if (Above(entry["Amount"], 0)) return true;
    }
  }
  // For `Name` and `Avatar` being there is enough: `ProgressOf` writes them only for a name that
  // was not given and an avatar that was chosen.
  return Above(progress["TotalPurchase"], 0) || Stored(progress, "Stats", UserProperty::kVip, 0) != 0 ||
         Above(progress["OwedTurns"], 0) || Above(progress["OwedWatches"], 0) || progress["Name"].IsString() ||
         progress["Avatar"].IsNumber();
}

/// The name that a new player is given: "User" and digits.
bool IsGivenName(std::string_view name) {
  // "User42" is a given name; "User" alone and "User4a" are not, and so count as the player's own.
  return name.starts_with("User") && name.size() > 4 &&
         std::ranges::all_of(name.substr(4), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Winnings(double money) { return "$ " + UIMoneyMenu::FormatMoney(static_cast<float>(money)); }
// The cast drops any fraction: 12.9 games show as 12.
std::string Games(double games) { return std::to_string(static_cast<long long>(games)); }

}  // namespace

namespace {

/// The documents in which a player's progress lies; a null one is a new player's.
struct Documents {
  // Borrowed pointers: the owner has to keep the documents alive until `ProgressOf` returns.
  const kivra::UserData* user = nullptr;
  const kivra::UserCurrency* wallet = nullptr;
  const kivra::UserInventory* inventory = nullptr;
  const kivra::UserStore* store = nullptr;
  const kivra::UserGatcha* gatcha = nullptr;
  const kivra::UserRewards* rewards = nullptr;
  const PlayerSaveData* player = nullptr;
};

/// One form, from the documents in play or from those on a shelf: a member is left out where its document is.
Json ProgressOf(const Documents& documents) {
  Json::Map progress;
  if (documents.user) {
    Json::Map stats;
    for (const int stat : {UserProperty::kMoney, UserProperty::kPlayCount, UserProperty::kVip}) {
      // A stat without a value is left out rather than written as 0, so that readers fall back to
      // its defined start, which may differ from 0.
      if (const auto value = documents.user->StatOf(stat)) stats[std::to_string(stat)] = value->AsDouble();
    }
    progress["Stats"] = std::move(stats);
  }
  if (documents.wallet) {
    Json::Map currencies;
    for (const auto& currency : documents.wallet->Currencies()) {
      if (currency->Definition()->sync) currencies[std::to_string(currency->Id())] = currency->Value();
    }
    progress["Currencies"] = std::move(currencies);
  }
  if (documents.inventory) {
    Json::Map items;
    for (const auto& item : documents.inventory->Items()) {
      // The amount sits in a map of its own because `HoldsPossessions` reads `entry["Amount"]`.
      items[std::to_string(item->Id())] = Json::Map{{"Amount", static_cast<double>(item->Amount())}};
    }
    Json::Map keys;
    for (const auto& key : documents.inventory->ChestKeys()) {
      keys[std::to_string(key->ChestId())] = Json::Map{{"Amount", key->Amount()}};
    }
    progress["Items"] = std::move(items);
    progress["ChestKeys"] = std::move(keys);
  }
  if (documents.store) progress["TotalPurchase"] = documents.store->TotalBuy();
  // What is owed is kept as a count; the entries themselves are not carried over.
  if (documents.gatcha) progress["OwedTurns"] = static_cast<double>(documents.gatcha->OwedTurns().size());
  if (documents.rewards) progress["OwedWatches"] = static_cast<double>(documents.rewards->OwedWatches().size());
  if (const auto& player = documents.player) {
    if (!IsGivenName(player->userID)) progress["Name"] = player->userID;
    if (player->avatarChosen) progress["Avatar"] = player->randomAvatar;
  }
  return progress;
}

/// The shelf's document of class `T`, or null where the shelf has none. One that cannot be read leaves `whole` false.
/// What it saw of the cloud copy's sums goes into `seen`.
template <class T>
std::shared_ptr<T> Shelved(std::string_view shelf, bool& whole, Json::Map& seen) {
  // A failure is confined to one document, so the others on the shelf are still read.
  try {
    auto document = kivra::LocalData::ReadShelved<T>(shelf);
    if (document) {
      // The document is written back to JSON to reach the sums it saved under `cloudSeen`.
      const Json saved = Archive::Write(*document);
      if (const Json& values = saved["cloudSeen"]["values"]; values.IsMap()) {
        // The map is shared by all the documents of the shelf; where two hold the same key, the
        // one read later wins.
        for (const auto& [at, value] : values.AsMap()) seen[at] = value;
      }
    }
    return document;
  } catch (const std::exception& error) {
    Log::Warning("{} on the shelf of {} cannot be read: {}", T::kName, shelf, error.what());
    // Nothing sets it back to true, so one failure marks the whole shelf, and the caller then
    // takes it to hold progress.
    whole = false;
    return nullptr;
  }
}

}  // namespace

Json DeviceProgress() {
  return ProgressOf({kivra::UserData::Ins().Get(), kivra::UserCurrency::Ins().Get(), kivra::UserInventory::Ins().Get(),
                     kivra::UserStore::Ins().Get(), kivra::UserGatcha::Ins().Get(), kivra::UserRewards::Ins().Get(),
                     PlayerSaveData::Ins().Get()});
}

ShelvedProgress ShelfProgress(std::string_view shelf) {
  // With nothing on the shelf the default result is returned, and no document is read.
  if (!kivra::LocalData::OnShelf(shelf)) return {};
  bool whole = true;
  Json::Map seen;
  const auto user = Shelved<kivra::UserData>(shelf, whole, seen);
  const auto wallet = Shelved<kivra::UserCurrency>(shelf, whole, seen);
  const auto inventory = Shelved<kivra::UserInventory>(shelf, whole, seen);
  const auto store = Shelved<kivra::UserStore>(shelf, whole, seen);
  const auto gatcha = Shelved<kivra::UserGatcha>(shelf, whole, seen);
  const auto rewards = Shelved<kivra::UserRewards>(shelf, whole, seen);
  const auto player = Shelved<PlayerSaveData>(shelf, whole, seen);
  // The shared pointers above own the documents during this call. One that could not be read is
  // null here like one that is absent; `whole` tells the two cases apart.
  const Json progress =
      ProgressOf({user.get(), wallet.get(), inventory.get(), store.get(), gatcha.get(), rewards.get(), player.get()});
  return {true, whole, progress, std::move(seen)};
}

namespace {

// Walks the shelf's maps down to their leaves and joins the names with dots, so `Stats` holding
// "3" gives the path "Stats.3". An empty map adds nothing.
void MergeInto(Json& merged, const std::string& path, const Json& shelfs, const Json& copy,
               const ShelfsChange& change) {
  if (shelfs.IsMap()) {
    for (const auto& [name, member] : shelfs.AsMap()) {
      MergeInto(merged, path.empty() ? name : path + "." + name, member, copy, change);
    }
    return;
  }
  const kivra::remotedata::Sum* sum = kivra::remotedata::FindSum(path);
  // The base is `copy`, not `merged`, which began as `current` and may hold another number. The
  // result replaces that number instead of adding to it, so a change already in `current` is not
  // counted twice.
  if (const Json& copys = sdk::FieldAt(copy, path); sum && shelfs.IsNumber() && copys.IsNumber()) {
    // With 150 in the copy and a change of 20, the sum is made from 150 and 20, whatever the
    // shelf's own total. `lowest` bounds it below, and infinity leaves it open above.
    const double value =
        kivra::remotedata::AddChange(copys.AsDouble(), change(path, shelfs.AsDouble(), copys.AsDouble()), sum->lowest,
                                     std::numeric_limits<double>::infinity());
    sdk::SetField(merged, path, value);
  } else if (sdk::FieldAt(merged, path).IsNull()) {
    // Outside the sums the shelf only fills gaps: a value that `current` has stays. A sum that the
    // copy has no number for also comes here.
    sdk::SetField(merged, path, shelfs);
  }
}

}  // namespace

Json Merged(const Json& copy, const Json& current, const Json& shelf, const ShelfsChange& change) {
  // A `current` that is no map, such as null, is replaced by an empty one, so the shelf's fields
  // alone make up the result.
  Json merged = current.IsMap() ? current : Json(Json::Map{});
  MergeInto(merged, "", shelf, copy, change);
  return merged;
}

// Both tests are needed: a player with all numbers at the start may still own a chest key.
bool HasProgress(const Json& progress) { return AwayFromTheStart(progress) || HoldsPossessions(progress); }

// Lines for winnings and games are added even when both sides are at the start, so the list is not
// empty for two new players.
std::vector<ProgressLine> ProgressLines(const Json& guest, const Json& account) {
  std::vector<ProgressLine> lines;
  for (const auto& [id, label, icon, format] : {
           std::tuple{UserProperty::kMoney, "TXT_PROGRESS_WINNINGS", "icon_cash", &Winnings},
           std::tuple{UserProperty::kPlayCount, "TXT_PROGRESS_GAMES", "glyph_play", &Games},
       }) {
    const double start = StartOfStat(id);
    lines.push_back({label, kit::Art(icon), format(Stored(guest, "Stats", id, start)),
                     format(Stored(account, "Stats", id, start))});
  }
  for (const auto& currency : kivra::UserCurrency::Ins()->Currencies()) {
    if (!currency->Definition()->sync) continue;
    const double start = currency->Definition()->initialValue;
    const double guests = Stored(guest, "Currencies", currency->Id(), start);
    const double theirs = Stored(account, "Currencies", currency->Id(), start);
    // A currency is shown when one side has moved: with a start of 100, 100 beside 130 gives a
    // line, 100 beside 100 does not.
    if (guests == start && theirs == start) continue;
    lines.push_back({currency->Name(), currency->Definition()->icon, NumberExt::ToShortString(guests),
                     NumberExt::ToShortString(theirs)});
  }
  return lines;
}

}  // namespace app
