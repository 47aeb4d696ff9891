#include "app/boot/hand_over_progress.h"

#include <algorithm>
#include <tuple>

#include "core/extensions/number_ext.h"
#include "definitions/properties/user_property_asset.h"
#include "engine/text/strings.h"
#include "features/gatcha/user_gatcha.h"
#include "features/rewardedads/user_rewards.h"
#include "game/shell/data/player_save_data.h"
#include "game/shell/data/user_property.h"
#include "game/shell/menu/menu_labels.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "store/packages/user_store.h"
#include "ui/kit/kit.h"

namespace app {
namespace {

using kivra::ProgressLine;

double StartOfStat(int id) {
  const auto stat = kivra::UserPropertyAsset::Require().FindStat(id);
  return stat ? stat->initValue.AsDouble() : 0;
}

/// A number of the map `field` under `id`; `start` where there is none.
double Stored(const Json& progress, const char* field, int id, double start) {
  const Json& value = progress[field][std::to_string(id)];
  return value.IsNumber() ? value.AsDouble() : start;
}

bool Above(const Json& value, double start) { return value.IsNumber() && value.AsDouble() > start; }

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
      const auto item = id ? kivra::UserInventory::Find(*id) : nullptr;
      if (Above(entry["Amount"], item ? item->Definition()->init : 0)) return true;
    }
  }
  if (progress["ChestKeys"].IsMap()) {
    for (const auto& [key, entry] : progress["ChestKeys"].AsMap()) {
      if (Above(entry["Amount"], 0)) return true;
    }
  }
  return Above(progress["TotalPurchase"], 0) || Stored(progress, "Stats", UserProperty::kVip, 0) != 0 ||
         Above(progress["OwedTurns"], 0) || Above(progress["OwedWatches"], 0) || progress["Name"].IsString() ||
         progress["Avatar"].IsNumber();
}

/// The name that a new player is given: "User" and digits.
bool IsGivenName(std::string_view name) {
  return name.starts_with("User") && name.size() > 4 &&
         std::ranges::all_of(name.substr(4), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Winnings(double money) { return "$ " + UIMoneyMenu::FormatMoney(static_cast<float>(money)); }
std::string Games(double games) { return std::to_string(static_cast<long long>(games)); }

}  // namespace

Json DeviceProgress() {
  Json::Map stats;
  for (const int stat : {UserProperty::kMoney, UserProperty::kPlayCount, UserProperty::kVip}) {
    stats[std::to_string(stat)] = kivra::UserData::Stat(stat).AsDouble();
  }
  Json::Map currencies;
  for (const auto& currency : kivra::UserCurrency::Ins()->Currencies()) {
    if (currency->Definition()->sync) currencies[std::to_string(currency->Id())] = currency->Value();
  }
  Json::Map items;
  for (const auto& item : kivra::UserInventory::FindAll<kivra::Item>().value_or(kivra::Records<kivra::Item>())) {
    items[std::to_string(item->Id())] = Json::Map{{"Amount", static_cast<double>(item->Amount())}};
  }
  Json::Map keys;
  for (const auto& key : kivra::UserInventory::Ins()->ChestKeys()) {
    keys[std::to_string(key->ChestId())] = Json::Map{{"Amount", key->Amount()}};
  }
  Json::Map progress{{"Stats", std::move(stats)},
                     {"Currencies", std::move(currencies)},
                     {"Items", std::move(items)},
                     {"ChestKeys", std::move(keys)},
                     {"TotalPurchase", kivra::UserStore::Ins()->TotalBuy()},
                     {"OwedTurns", static_cast<double>(kivra::UserGatcha::Ins()->OwedTurns().size())},
                     {"OwedWatches", static_cast<double>(kivra::UserRewards::Ins()->OwedWatches().size())}};
  const Ref<PlayerSaveData> player = PlayerSaveData::Ins();
  if (!IsGivenName(player->userID)) progress["Name"] = player->userID;
  if (player->avatarChosen) progress["Avatar"] = player->randomAvatar;
  return progress;
}

bool HasProgress(const Json& progress) { return AwayFromTheStart(progress) || HoldsPossessions(progress); }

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
    if (guests == start && theirs == start) continue;
    lines.push_back({currency->Name(), currency->Definition()->icon, NumberExt::ToShortString(guests),
                     NumberExt::ToShortString(theirs)});
  }
  return lines;
}

}  // namespace app
