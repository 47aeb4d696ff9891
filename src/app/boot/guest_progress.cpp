/*
 * Sets the stats and currencies of the documents in play beside those of an account's copy, and
 * builds one display line per pair. Both sides are measured against the value a new player starts
 * with, which also stands in for a number the copy lacks. The same pass raises a flag for a side
 * that differs from that start, and the account's possessions are weighed last.
 */
#include "app/boot/guest_progress.h"

#include "core/extensions/number_ext.h"
#include "definitions/properties/user_property_asset.h"
#include "engine/text/strings.h"
#include "game/shell/data/user_property.h"
#include "game/shell/menu/menu_labels.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "playerdata/user_inventory.h"
#include "ui/kit/kit.h"

namespace app {
namespace {

using kivra::ProgressLine;

/// A number of the cloud copy's map `field` under `id`; `start` where there is none.
double Stored(const Json& account, const char* field, int id, double start) {
  // Ids are decimal text in the copy, so id 7 is looked up under "7". A value of another type
  // counts as missing.
  const Json& value = account[field][std::to_string(id)];
  return value.IsNumber() ? value.AsDouble() : start;
}

double StartOfStat(int id) {
  const auto stat = kivra::UserPropertyAsset::Require().FindStat(id);
  return stat ? stat->initValue.AsDouble() : 0;
}

// Strictly above: an amount equal to the start is no gain.
bool Above(const Json& value, double start) { return value.IsNumber() && value.AsDouble() > start; }

/// What the account won or bought that its lines do not show, and that writing its copy anew would lose: more of an
/// item than a new player has, a chest key, a purchase or a VIP.
bool HoldsPossessions(const Json& account) {
  if (account["Items"].IsMap()) {
    for (const auto& [key, entry] : account["Items"].AsMap()) {
      // A key that is no number, or an item that is not found, is measured against 0. With a start
      // of 3, an amount of 3 does not count and 4 does.
      const std::optional<int> id = engine::Strings::ParseInt(key);
      const auto item = id ? kivra::UserInventory::Find(*id) : nullptr;
      if (Above(entry["Amount"], item ? item->Definition()->init : 0)) return true;
    }
  }
  if (account["ChestKeys"].IsMap()) {
    for (const auto& [key, entry] : account["ChestKeys"].AsMap()) {
      if (Above(entry["Amount"], 0)) return true;
    }
  }
  return Above(account["TotalPurchase"], 0) || Stored(account, "Stats", UserProperty::kVip, 0) != 0;
}

std::string Winnings(double money) { return "$ " + UIMoneyMenu::FormatMoney(static_cast<float>(money)); }
std::string Games(double games) { return std::to_string(static_cast<long long>(games)); }

}  // namespace

ProgressComparison CompareGuestProgress(const Json& account) {
  ProgressComparison sides;
  // Any difference counts, also below the start: a guest who spent 500 down to 450 has progress.
  // The raw numbers are compared, since formatted text could hide a small change.
  const auto add = [&](ProgressLine line, double guest, double theirs, double start) {
    sides.guestHasProgress = sides.guestHasProgress || guest != start;
    sides.accountHasProgress = sides.accountHasProgress || theirs != start;
    sides.lines.push_back(std::move(line));
  };
  for (const auto& [id, label, icon, format] : {
           std::tuple{UserProperty::kMoney, "TXT_PROGRESS_WINNINGS", "icon_cash", &Winnings},
           std::tuple{UserProperty::kPlayCount, "TXT_PROGRESS_GAMES", "glyph_play", &Games},
       }) {
    const double start = StartOfStat(id);
    const double guest = kivra::UserData::Stat(id).AsDouble();
    const double theirs = Stored(account, "Stats", id, start);
    add({label, kit::Art(icon), format(guest), format(theirs)}, guest, theirs, start);
  }
  for (const auto& currency : kivra::UserCurrency::Ins()->Currencies()) {
    if (!currency->Definition()->sync) continue;
    const double start = currency->Definition()->initialValue;
    const double guest = currency->Value();
    const double theirs = Stored(account, "Currencies", currency->Id(), start);
    // Skipping is harmless to the flags, as neither side differs here.
    if (guest == start && theirs == start) continue;
    add({currency->Name(), currency->Definition()->icon, NumberExt::ToShortString(guest),
         NumberExt::ToShortString(theirs)},
        guest, theirs, start);
  }
  sides.accountHasProgress = sides.accountHasProgress || HoldsPossessions(account);
  return sides;
}

}  // namespace app
