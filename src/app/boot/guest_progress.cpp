#include "app/boot/guest_progress.h"

#include "core/extensions/number_ext.h"
#include "definitions/properties/user_property_asset.h"
#include "game/shell/data/user_property.h"
#include "game/shell/menu/menu_labels.h"
#include "playerdata/user_currency.h"
#include "playerdata/user_data.h"
#include "ui/kit/kit.h"

namespace app {
namespace {

using kivra::ProgressLine;

/// A number of the cloud copy's map `field` under `id`; `start` where there is none.
double Stored(const Json& account, const char* field, int id, double start) {
  const Json& value = account[field][std::to_string(id)];
  return value.IsNumber() ? value.AsDouble() : start;
}

double StartOfStat(int id) {
  const auto stat = kivra::UserPropertyAsset::Require().FindStat(id);
  return stat ? stat->initValue.AsDouble() : 0;
}

std::string Winnings(double money) { return "$ " + UIMoneyMenu::FormatMoney(static_cast<float>(money)); }
std::string Games(double games) { return std::to_string(static_cast<long long>(games)); }

}  // namespace

ProgressComparison CompareGuestProgress(const Json& account) {
  ProgressComparison sides;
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
    if (guest == start && theirs == start) continue;
    add({currency->Name(), currency->Definition()->icon, NumberExt::ToShortString(guest),
         NumberExt::ToShortString(theirs)},
        guest, theirs, start);
  }
  return sides;
}

}  // namespace app
